// The window end to end: the program runs on SDL's offscreen video driver for a short while and is ended
// with SIGTERM, as a closed window would end it. Its sound goes to SDL's disk audio driver, a file of raw
// 16-bit stereo samples at the device's rate written in real time, so the file shows what a player would
// hear when.
#include "platform/SafeFile.h"
#include "platform/SharedObject.h"
#include "platform/audio/Synth.h"
#include "platform/backend/sdl/WindowPlace.h"
#include "platform/testing/BuildPaths.h"
#include "tests/FileText.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDeviceRate = platform::audio::kRate;   // the desktop opens the device at the synthesiser's rate

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(platform::testing::gnorpBinary())) GTEST_SKIP() << "build the gnorp program first";
#ifdef GNORP_SANITIZED
        // The window runs for a second or two of wall time against a real-time audio recording; a sanitized
        // program may not even have started in that time.
        GTEST_SKIP() << "wall-time window runs are checked in the unsanitized build";
#endif
        dir = fs::temp_directory_path() / ("gnorp-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "store");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the window for `seconds` with the given audio driver and arguments, and the shell command
    // `meanwhile` beside it (where `$window` is the process to end the window early with SIGTERM); returns the
    // exit status.
    int window(const std::string& audioDriver, const std::string& args, double seconds = 2,
               const std::string& meanwhile = "")
    {
        using platform::testing::gnorpBinary;
        using platform::testing::sourceDir;
        const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=" + audioDriver + " SDL_DISKAUDIOFILE='" +
                                (dir / "audio.raw").string() + "' GNORP_STORE='" + (dir / "store").string() +
                                "' GNORP_CACHE='" + (dir / "cache").string() + "' GNORP_ASSETS='" + (assets.empty() ? sourceDir() + "/assets" : assets.string()) + "' timeout --preserve-status -s TERM " +
                                std::to_string(seconds) + " '" + gnorpBinary() + "' --lang en " + args + " >'" +
                                (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        // `timeout` passes the SIGTERM it is sent on to the window.
        const int status = std::system(
            (meanwhile.empty() ? cmd : cmd + " & window=$!; (" + meanwhile + "); wait $window").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const char* name) { return test_files::fileText(dir / name); }
    fs::path assets;   // the asset library the window reads; empty: the game's own
    // The loudest sample in [fromS, toS) seconds of the recording.
    int peak(double fromS, double toS)
    {
        const std::string raw = read("audio.raw");
        const auto frameBytes = std::size_t{4};
        const auto from = static_cast<std::size_t>(fromS * kDeviceRate) * frameBytes;
        const auto to = std::min(raw.size(), static_cast<std::size_t>(toS * kDeviceRate) * frameBytes);
        int loudest = 0;
        for (std::size_t i = from; i + 1 < to; i += 2) {
            const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                                          (static_cast<std::uint8_t>(raw[i + 1]) << 8));
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }
    fs::path dir;
};

// How soon the music starts is a figure of the benchmarks; here the window only has to be heard. It runs for
// ten seconds, with an empty cache of rendered music, so that a loaded machine still records some of it.
TEST_F(DesktopWindowTest, TheMenuThemeIsHeard)
{
    ASSERT_EQ(window("disk", "", 10), 0) << read("err.txt");
    ASSERT_GE(read("audio.raw").size(), kDeviceRate * 4) << "the disk driver recorded less than a second";
    EXPECT_GT(peak(0, 10), 1000) << read("err.txt");
}

TEST_F(DesktopWindowTest, APositionsMusicIsHeard)
{
    ASSERT_EQ(window("disk", "--position 1", 10), 0) << read("err.txt");
    EXPECT_GT(peak(0, 10), 1000) << read("err.txt");
}

TEST_F(DesktopWindowTest, WithoutAnAudioDeviceOneLineSaysSoAndTheGameRuns)
{
    // ALSA with no sound card prints a line for every device it tries; a driver SDL lacks fails quietly.
    for (const char* driver : {"alsa", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        ASSERT_EQ(window(driver, "", 3), 0) << read("err.txt");
        std::istringstream err(read("err.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(err, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 1u) << read("err.txt");
        EXPECT_NE(lines[0].find("gnorp: playing without sound"), std::string::npos) << lines[0];
    }
}

// One window per store: while another game holds it, the window says so and ends at once. A window that
// closes keeps its size, place and fullscreen state beside the store for the next start.
TEST_F(DesktopWindowTest, AStoreInUseIsRefusedAndAClosedWindowKeepsItsPlace)
{
    {
        platform::files::ExclusiveLock other(dir / "store" / platform::store::kLockFile);
        EXPECT_EQ(window("dummy", "", 5), 1);
        EXPECT_NE(read("err.txt").find("is in use by another running gnorp"), std::string::npos) << read("err.txt");
        EXPECT_FALSE(fs::exists(dir / "store" / platform::sdl::WindowPlaceFile::kFileName));
    }
    ASSERT_EQ(window("dummy", ""), 0) << read("err.txt");
    std::string problem;
    const auto kept = platform::sdl::WindowPlaceFile(dir / "store" / platform::sdl::WindowPlaceFile::kFileName).load(problem);
    ASSERT_TRUE(kept.has_value()) << problem;
    EXPECT_FALSE(kept->fullscreen);
    EXPECT_GE(kept->windowed.w, 512);
    EXPECT_GE(kept->windowed.h, 384);
}

// The window reads its asset library while the display opens, and still stops where the library is taken: a
// library that does not load ends the start with the message naming the file, the symbol and the field, and
// a store in use by another game is said first, as it is set up before.
TEST_F(DesktopWindowTest, ALibraryThatDoesNotLoadEndsTheStartNamingFileSymbolAndField)
{
    assets = dir / "assets";
    fs::create_directories(assets);
    std::ofstream(assets / "library.json") << R"({"format":"gnorp-assets","version":1,"languages":["en"]})";
    std::ofstream(assets / "group.json") << R"({"format":"gnorp-assets","version":1,"symbols":{"a":{"frames":"x"}}})";
    EXPECT_EQ(window("dummy", "", 10), 1);
    EXPECT_NE(read("err.txt").find(R"(gnorp: assets: group.json: symbol "a", field "frames": expected an integer)"),
              std::string::npos)
        << read("err.txt");
    platform::files::ExclusiveLock other(dir / "store" / platform::store::kLockFile);
    EXPECT_EQ(window("dummy", "", 10), 1);
    EXPECT_NE(read("err.txt").find("is in use by another running gnorp"), std::string::npos) << read("err.txt");
    EXPECT_EQ(read("err.txt").find("group.json"), std::string::npos) << read("err.txt");
}

// A save the game made while the disk could not take it is not lost: the way clears while the window runs,
// and the window ended by SIGTERM (as a closed one) writes it before it goes. The game saves at its start
// here (it clears the flag of a player who left for a store page); a directory full of files where the
// backup belongs fails that save until it is removed. The window is ended once that is done, however long
// a loaded machine took to start it.
TEST_F(DesktopWindowTest, ASaveThatFailedIsWrittenBeforeTheWindowEnds)
{
    platform::Value::Array info(66, platform::Value(0));
    info[0] = 2;
    info[1] = 1000;
    info[2] = false;
    info[56] = true;   // sent to a store page when the game last ended
    info[62] = true;
    info[64] = true;
    platform::store::save(dir / "store", "pelk8", {{"info", platform::Value(info)}});
    fs::create_directories(dir / "store" / "pelk8.json.bak" / "kept");
    const std::string clearTheWay = "for i in $(seq 1200); do grep -q 'could not be saved' '" + (dir / "err.txt").string() +
                                    "' 2>/dev/null && break; sleep 0.05; done; rm -rf '" +
                                    (dir / "store" / "pelk8.json.bak").string() + "'; sleep 0.5; kill -TERM $window";
    ASSERT_EQ(window("dummy", "", 90, clearTheWay), 0) << read("err.txt");
    const std::string err = read("err.txt");
    EXPECT_NE(err.find("gnorp: progress could not be saved: pelk8.json"), std::string::npos) << err;
    EXPECT_NE(err.find("gnorp: progress is saved again: pelk8.json"), std::string::npos) << err;
    const auto saved = platform::store::load(dir / "store", "pelk8").data.at("info").asArray();
    ASSERT_GT(saved.size(), 56u);
    EXPECT_EQ(saved[56], platform::Value(false)) << "the start's save reached the disk";
}

} // namespace
