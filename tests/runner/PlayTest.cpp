#include "app/runner/FilmStrip.h"
#include "app/runner/Runner.h"

#include "platform/Document.h"
#include "platform/MovieClip.h"
#include "platform/PngFile.h"
#include "platform/Services.h"
#include "platform/Stage.h"
#include "platform/testing/BuildPaths.h"
#include "tests/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace gnorp {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::vector<nlohmann::ordered_json> parseTrace(const std::string& text)
{
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// Runs scripts against a document the test builds. The game's own hooks are put back afterwards.
class Play : public ::testing::Test {
protected:
    void SetUp() override { saved_ = platform::documentHooks(); }
    void TearDown() override { platform::documentHooks() = saved_; }

    // A document that is a plain clip; `setUp` runs when it is made (the runtime is ready then).
    void document(std::function<void()> setUp = {})
    {
        platform::documentHooks() = {};
        platform::documentHooks().createDocument = [setUp] {
            if (setUp) setUp();
            return std::make_shared<platform::MovieClip>();
        };
    }

    int run(const std::string& text, Options options = {}) { return run(parseScript(text, "p.play"), options); }
    int run(const Script& script, const Options& options)
    {
        trace_.str({});
        errors_.str({});
        return play(script, options, trace_, errors_, hooks_);
    }

    std::vector<nlohmann::ordered_json> lines() const { return parseTrace(trace_.str()); }
    PlayHooks hooks_;   // what the program around the run lends it
    std::string errors() const { return errors_.str(); }

    // The "trace" texts of the game, in order, as "f:text".
    std::vector<std::string> traces() const
    {
        std::vector<std::string> out;
        for (const auto& l : lines()) {
            if (l.contains("trace")) out.push_back(std::to_string(l["f"].get<int>()) + ":" + l["trace"].get<std::string>());
        }
        return out;
    }

private:
    platform::DocumentHooks saved_;
    std::ostringstream trace_, errors_;
};

TEST_F(Play, WaitWithoutTicksLetsTheLastFramePeriodPassPerTick)
{
    // 12 frames a second; the first frame stops the clock and asks for a call 150 ms later (at 233 ms).
    document([] {
        auto& rt = platform::Runtime::get();
        rt.stage().frameRate = 12;
        auto once = std::make_shared<bool>(false);
        rt.stage().addEventListener(platform::Event::ENTER_FRAME, platform::ListenerKey::tagged(&rt, 1),
                                    [once](platform::Event&) {
                                        if (*once) return;
                                        *once = true;
                                        platform::Runtime::get().stage().frameRate = 0;
                                        platform::setTimeout([] { platform::trace("due"); }, 150);
                                        platform::trace("stopped at " +
                                                        std::to_string(std::lround(platform::Runtime::get().nowMs())));
                                    });
    });
    ASSERT_EQ(run("wait 2\nstate\nwait 1\n"), kExitOk) << errors();
    // Tick 1 at 83 ms; then 83 ms of idle time (166 ms, not due), the state line, 83 ms more: due at 250.
    EXPECT_THAT(traces(), ::testing::ElementsAre("0:stopped at 83", "1:due"));
    const auto l = lines();
    ASSERT_GE(l.size(), 3u);
    EXPECT_TRUE(l[1].contains("state"));
    EXPECT_EQ(platform::Runtime::get().ticks(), 1u);
}

TEST_F(Play, MaxFramesStopsTheRunWithAScriptError)
{
    document();
    Options o;
    o.maxFrames = 3;
    EXPECT_EQ(run("wait 3\nstate\n", o), kExitOk) << errors();

    EXPECT_EQ(run("wait 2\nstate\nwait 2\nstate\n", o), kExitScriptError);
    EXPECT_EQ(errors(), "p.play:3: --max-frames 3 exceeded\n");
    // The trace stops at the failing line: one state line, no final one.
    int states = 0;
    for (const auto& l : lines()) states += l.contains("state");
    EXPECT_EQ(states, 1);
    EXPECT_EQ(platform::Runtime::get().ticks(), 3u);
}

TEST_F(Play, RunTimeScriptErrorsNameTheLineAndStopTheRun)
{
    document();
    EXPECT_EQ(run("wait 1\ntap nothing\nwait 5\n"), kExitScriptError);
    EXPECT_THAT(errors(), HasSubstr("p.play:2: no visible object matches 'nothing'"));
    EXPECT_EQ(platform::Runtime::get().ticks(), 1u);
}

TEST_F(Play, SetUpResetsTheGameThenMakesTheDocumentThenStartsThePosition)
{
    std::string calls;
    platform::documentHooks() = {};
    platform::documentHooks().resetGameState = [&] { calls += "reset,"; };
    platform::documentHooks().createDocument = [&] {
        calls += "create,";
        return std::make_shared<platform::MovieClip>();
    };
    platform::documentHooks().startPosition = [&](int n) {
        calls += "position " + std::to_string(n) + (platform::Runtime::get().stage().numChildren() == 1 ? " on stage" : "");
    };
    platform::documentHooks().state = [] { return platform::TraceObject{{"level", 4}}; };
    Options o;
    o.position = 4;
    ASSERT_EQ(run("state\n", o), kExitOk) << errors();
    EXPECT_EQ(calls, "reset,create,position 4 on stage");
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u);   // the asked state and the final one
    EXPECT_EQ(l[0].dump(), R"({"f":0,"state":{"level":4}})");
    EXPECT_EQ(l[1].dump(), R"({"f":0,"state":{"level":4}})");
}

// A language named on the command line or in a script's header reaches the game before its document is made;
// a language that is only the default (the window's from the environment) does not.
TEST_F(Play, ANamedLanguageReachesTheGameBeforeItsDocument)
{
    std::string calls;
    platform::documentHooks() = {};
    platform::documentHooks().resetGameState = [&] { calls += "reset,"; };
    platform::documentHooks().chooseLanguage = [&](const std::string& code) { calls += "language " + code + ","; };
    platform::documentHooks().createDocument = [&] {
        calls += "create";
        return std::make_shared<platform::MovieClip>();
    };
    ASSERT_EQ(run("wait 1\n", parseOptions({"--lang", "de"})), kExitOk) << errors();
    EXPECT_EQ(calls, "reset,language de,create");

    Script script = parseScript("#! --lang ko\nwait 1\n", "p.play");
    calls.clear();
    ASSERT_EQ(run(script, scriptOptions(script)), kExitOk) << errors();
    EXPECT_EQ(calls, "reset,language ko,create");

    Options environment;
    environment.lang = "fr";
    calls.clear();
    ASSERT_EQ(run("wait 1\n", environment), kExitOk) << errors();
    EXPECT_EQ(calls, "reset,create");
}

TEST_F(Play, PositionWithoutTheGamesHookIsAUsageError)
{
    document();
    Options o;
    o.position = 2;
    EXPECT_EQ(run("wait 1\n", o), kExitUsage);
    EXPECT_THAT(errors(), HasSubstr("--position"));
    EXPECT_TRUE(lines().empty());
}

TEST_F(Play, ScriptedRunsUseAFreshTemporaryStoreAndRemoveIt)
{
    std::filesystem::path seen;
    bool wasEmpty = false;
    document([&] {
        seen = platform::Runtime::get().storeDirectory();
        wasEmpty = std::filesystem::is_directory(seen) && std::filesystem::is_empty(seen);
        std::ofstream(seen / "scribble.json") << "{}";
    });
    ASSERT_EQ(run("wait 1\n"), kExitOk) << errors();
    EXPECT_TRUE(wasEmpty);
    EXPECT_FALSE(seen.empty());
    EXPECT_FALSE(std::filesystem::exists(seen));

    // A named store is used as it is and kept.
    const auto dir = std::filesystem::temp_directory_path() / ("gnorp-play-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Options o;
    o.store = dir;
    ASSERT_EQ(run("wait 1\n", o), kExitOk) << errors();
    EXPECT_EQ(seen, dir);
    EXPECT_TRUE(std::filesystem::exists(dir / "scribble.json"));
    std::filesystem::remove_all(dir);
}

// A run can start from saved progress: the files of --store-from are in the store before the document is
// made, the run writes only its own copy, and a relative folder in a script's header lies beside the script.
TEST_F(Play, StoreFromCopiesSavedProgressAndLeavesItAlone)
{
    const auto base = std::filesystem::temp_directory_path() / ("gnorp-store-from-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "saved" / "nested");
    std::ofstream(base / "saved" / "pelk8.json") << "old";
    std::ofstream(base / "saved" / "nested" / "skipped.json") << "x";

    std::string read;
    bool nestedCopied = true;
    document([&] {
        const auto store = platform::Runtime::get().storeDirectory();
        std::ifstream in(store / "pelk8.json");
        std::getline(in, read);
        nestedCopied = std::filesystem::exists(store / "nested");
        std::ofstream(store / "pelk8.json") << "new";
    });
    Script script = parseScript("#! --store-from saved\nwait 1\n", "p.play");
    script.folder = base;
    const Options o = scriptOptions(script);
    EXPECT_EQ(o.storeFrom, base / "saved");
    ASSERT_EQ(run(script, o), kExitOk) << errors();
    EXPECT_EQ(read, "old");
    EXPECT_FALSE(nestedCopied) << "only the store files themselves";
    std::ifstream kept(base / "saved" / "pelk8.json");
    std::string after;
    std::getline(kept, after);
    EXPECT_EQ(after, "old");

    // A folder that is not there stops the run before the game starts.
    Options missing;
    missing.storeFrom = base / "nowhere";
    EXPECT_EQ(run("wait 1\n", missing), kExitFailure);
    EXPECT_THAT(errors(), HasSubstr("--store-from"));
    EXPECT_TRUE(lines().empty());

    // The window plays on a player's own store: it is never overwritten from elsewhere.
    Options desktop;
    desktop.store = base / "player";
    desktop.storeFrom = base / "saved";
    try {
        World world(desktop, RunKind::Desktop);
        ADD_FAILURE() << "the window started from a copied store";
    } catch (const RunError& e) {
        EXPECT_EQ(e.exitCode, kExitUsage);
    }
    EXPECT_FALSE(std::filesystem::exists(base / "player" / "pelk8.json"));
    std::filesystem::remove_all(base);
}

// A copy never replaces progress a store already holds, and never follows a link out of the folder: both
// stop the run before the game starts, with the store as it was.
TEST_F(Play, StoreFromRefusesAStoreHoldingProgressAndLinksInTheFolder)
{
    const auto base = std::filesystem::temp_directory_path() / ("gnorp-store-from-refused-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "saved");
    std::filesystem::create_directories(base / "player");
    std::ofstream(base / "saved" / "pelk8.json") << "copied";
    std::ofstream(base / "player" / "pelk8.json.bak") << "the player's";
    std::ofstream(base / "secret") << "not a store file";
    std::filesystem::create_symlink(base / "secret", base / "saved" / "linked.json");
    bool built = false;
    document([&] { built = true; });

    const struct {
        const char* store;
        const char* message;
    } cases[] = {
        {"player", "already holds saved progress (pelk8.json.bak)"},
        {"fresh", "linked.json is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        Options o;
        o.store = base / c.store;
        o.storeFrom = base / "saved";
        EXPECT_EQ(run("wait 1\n", o), kExitFailure);
        EXPECT_THAT(errors(), HasSubstr(c.message));
        EXPECT_FALSE(std::filesystem::exists(base / c.store / "pelk8.json")) << "nothing is copied";
        EXPECT_FALSE(std::filesystem::exists(base / c.store / "linked.json"));
    }
    EXPECT_FALSE(built);
    std::filesystem::remove_all(base);
}

// One game at a time per store: a second run on a store in use stops before it builds anything, with a
// message that says so, and leaves the first run's world alone; once the first is gone the store is free.
TEST_F(Play, AStoreInUseByAnotherRunIsRefused)
{
    const auto store = std::filesystem::temp_directory_path() / ("gnorp-store-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store);
    int built = 0;
    document([&] { ++built; });
    Options options;
    options.store = store;
    {
        World first(options, RunKind::Scripted);
        auto* stage = &platform::Runtime::get().stage();
        EXPECT_EQ(run("wait 1\n", options), kExitFailure);
        EXPECT_THAT(errors(), HasSubstr("is in use by another running gnorp"));
        EXPECT_EQ(built, 1);
        EXPECT_EQ(&platform::Runtime::get().stage(), stage) << "the first run's runtime is untouched";
        try {
            World desktop(options, RunKind::Desktop);
            ADD_FAILURE() << "a window opened on a store in use";
        } catch (const RunError& e) {
            EXPECT_EQ(e.exitCode, kExitFailure);
        }
    }
    EXPECT_EQ(run("wait 1\n", options), kExitOk) << errors();
    std::filesystem::remove_all(store);
}

// A store that cannot be used is named with where it came from: the option, a variable, or the default
// under HOME, so a player who gave no --store is not told about one.
TEST_F(Play, StoreMessagesNameWhereTheStoreCameFrom)
{
    const auto base = std::filesystem::temp_directory_path() / ("gnorp-store-origin-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "home" / ".local" / "share");
    std::filesystem::create_directories(base / "xdg");
    std::filesystem::create_directories(base / "locked" / "gnorp.lock");   // a lock file that is a directory
    for (const auto* file : {"plain", "xdg/gnorp", "home/.local/share/gnorp"}) std::ofstream(base / file) << "x";
    const std::string locked = (base / "locked").string();

    struct Variable {
        const char* name;
        std::optional<std::string> kept;
    } variables[] = {{"GNORP_STORE", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
    for (auto& v : variables) {
        if (const char* value = std::getenv(v.name)) v.kept = value;
    }
    const struct {
        const char* what;
        std::optional<std::filesystem::path> option;
        std::map<std::string, std::string> env;
        std::string message;
    } cases[] = {
        {"the option", base / "plain", {}, "--store: cannot use " + (base / "plain").string()},
        {"GNORP_STORE", {}, {{"GNORP_STORE", (base / "plain").string()}}, "GNORP_STORE: cannot use "},
        {"GNORP_STORE, locked", {}, {{"GNORP_STORE", locked}},
         "GNORP_STORE: cannot lock " + locked + ": open gnorp.lock: Is a directory"},
        {"XDG_DATA_HOME", {}, {{"XDG_DATA_HOME", (base / "xdg").string()}}, "XDG_DATA_HOME: cannot use "},
        {"HOME", {}, {{"HOME", (base / "home").string()}}, "the default store: cannot use "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& v : variables) {
            if (auto it = c.env.find(v.name); it != c.env.end()) ::setenv(v.name, it->second.c_str(), 1);
            else ::unsetenv(v.name);
        }
        Options options;
        options.store = c.option;
        try {
            World world(options, RunKind::Desktop);
            ADD_FAILURE() << "the store was used";
        } catch (const RunError& e) {
            EXPECT_EQ(e.exitCode, kExitFailure);
            EXPECT_THAT(e.what(), ::testing::StartsWith(c.message));
        }
    }
    for (const auto& v : variables) v.kept ? ::setenv(v.name, v.kept->c_str(), 1) : ::unsetenv(v.name);
    std::filesystem::remove_all(base);
}

TEST_F(Play, ScriptedRunsSeedOneUnlessTold)
{
    std::vector<double> draws;
    document([&] { draws.push_back(platform::Math::random()); });
    Options one, two;
    one.seed = 1;
    two.seed = 2;
    ASSERT_EQ(run("wait 1\n"), kExitOk);
    ASSERT_EQ(run("wait 1\n", one), kExitOk);
    ASSERT_EQ(run("wait 1\n", two), kExitOk);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_NE(draws[0], draws[2]);
}

TEST_F(Play, DeviceOptionsReachTheRuntime)
{
    std::string seen;
    document([&] {
        seen = platform::Capabilities::language() + "|" + std::to_string(platform::Capabilities::screenResolutionX()) +
               "|" + platform::Capabilities::os() + "|" + (platform::CanOpenUrl::canOpen("qvxr://x") ? "y" : "n");
    });
    Options o;
    o.lang = "ja";
    o.screenWidth = 640;
    o.os = "Android 9";
    o.installed = {"qvxr://"};
    ASSERT_EQ(run("wait 1\n", o), kExitOk) << errors();
    EXPECT_EQ(seen, "ja|640|Android 9|y");
}

TEST_F(Play, ScreenshotGoesToTheDesktopsHookOrFailsClearly)
{
    document();
    EXPECT_EQ(run("wait 1\nscreenshot shot.png\n"), kExitScriptError);
    EXPECT_THAT(errors(), HasSubstr("p.play:2: screenshot needs the desktop build"));

    std::vector<std::string> shots;
    hooks_.screenshot = [&](const std::filesystem::path& f, const Options&) { shots.push_back(f.string()); };
    EXPECT_EQ(run("screenshot a.png\nwait 1\nscreenshot b/c.png\n"), kExitOk) << errors();
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b/c.png"}));
}

// Which ticks a film strip takes: every N from F up to T, each tick once (a frame at frame rate 0 runs none),
// and no more than the sheet holds.
TEST(FilmStripTest, TakesEveryNthTickInItsRangeOnce)
{
    struct Case {
        std::uint64_t every, from;
        std::optional<std::uint64_t> to;
        std::vector<std::uint64_t> asked, taken;
    };
    const std::vector<Case> cases{
        {2, 0, {}, {1, 2, 3, 4, 5, 6}, {2, 4, 6}},
        {3, 5, 11, {4, 5, 6, 7, 8, 9, 10, 11, 12, 14}, {5, 8, 11}},
        {1, 0, {}, {1, 1, 1, 2, 2, 3}, {1, 2, 3}},
        {4, 10, 9, {8, 9, 10, 11, 12}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "every " << c.every << " from " << c.from);
        FilmStrip strip(c.every, c.from, c.to);
        std::vector<std::uint64_t> taken;
        for (std::uint64_t t : c.asked) {
            if (strip.wants(t)) taken.push_back(t);
        }
        EXPECT_EQ(taken, c.taken);
    }
    FilmStrip full(1, 0, {});
    for (std::uint64_t t = 1; t <= FilmStrip::kMaxFrames + 5; ++t) {
        if (full.wants(t)) full.add(t, {});
    }
    EXPECT_EQ(full.frames(), FilmStrip::kMaxFrames);
    EXPECT_EQ(full.leftOut(), 5u);
}

// `--film-strip`: the drawer's pictures in rows of eight, in tick order, each over its band; an input marks
// the first picture after it.
TEST_F(Play, FilmStripLaysThePicturesOutInTickOrder)
{
    document();
    test_files::TempDir dir("film");
    Options o;
    o.filmStrip = dir.path() / "strip.png";
    EXPECT_EQ(run("wait 1\n", o), kExitUsage);
    EXPECT_THAT(errors(), HasSubstr("--film-strip needs the desktop build"));

    // Each picture is filled with its tick in red, so the sheet shows which picture went where.
    hooks_.draw = [](int w, int h, const Options&) {
        StagePicture p{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 255)};
        const auto tick = std::uint8_t(platform::Runtime::get().ticks());
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = tick;
        return p;
    };
    o.filmEvery = 3;
    o.filmFrom = 4;
    o.filmTo = 31;
    ASSERT_EQ(run("wait 12\ntap 5 5\nwait 28\n", o), kExitOk) << errors();
    platform::Picture sheet;
    std::string problem;
    ASSERT_TRUE(platform::readPng(*o.filmStrip, sheet, problem)) << problem;
    const int cellW = FilmStrip::kWidth + FilmStrip::kGap, cellH = FilmStrip::kHeight + FilmStrip::kBand + FilmStrip::kGap;
    ASSERT_EQ(sheet.width, FilmStrip::kGap + 8 * cellW);
    ASSERT_EQ(sheet.height, FilmStrip::kGap + 2 * cellH);   // ticks 4, 7, ..., 31: ten pictures
    auto at = [&](int x, int y) { return sheet.rgba.data() + (std::size_t(y) * sheet.width + x) * 4; };
    auto inBand = [&](int i, std::uint8_t r) {   // pixels of red r in the band of picture i
        int n = 0;
        const int x0 = FilmStrip::kGap + (i % 8) * cellW, y0 = FilmStrip::kGap + (i / 8) * cellH + FilmStrip::kHeight;
        for (int y = y0; y < y0 + FilmStrip::kBand; ++y) {
            for (int x = x0; x < x0 + FilmStrip::kWidth; ++x) n += at(x, y)[0] == r;
        }
        return n;
    };
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int x = FilmStrip::kGap + (i % 8) * cellW, y = FilmStrip::kGap + (i / 8) * cellH;
        EXPECT_EQ(at(x + 100, y + 100)[0], 4 + 3 * i);
        EXPECT_GT(inBand(i, 0xff), 20) << "the tick's digits, in paper";
        EXPECT_EQ(inBand(i, 0xef) > 0, i == 3) << "the tap at tick 12 marks the picture of tick 13 only";
    }
    EXPECT_EQ(at(FilmStrip::kGap + 3 * cellW + 100, FilmStrip::kGap + cellH + 100)[0], 0x2b) << "no eleventh picture";

    o.filmStrip = dir.path() / "missing" / "strip.png";
    EXPECT_EQ(run("wait 5\n", o), kExitFailure);
    EXPECT_THAT(errors(), HasSubstr("--film-strip " + o.filmStrip->string()));
}

TEST_F(Play, InputLinesComeBeforeWhatTheInputCauses)
{
    document([] {
        auto& stage = platform::Runtime::get().stage();
        for (const char* type : {platform::MouseEvent::MOUSE_DOWN, platform::MouseEvent::MOUSE_MOVE,
                                 platform::MouseEvent::MOUSE_UP, platform::Event::ACTIVATE, platform::Event::DEACTIVATE}) {
            stage.addEventListener(type, platform::ListenerKey::tagged(&stage, std::hash<std::string>{}(type)),
                                   [](platform::Event& e) { platform::trace(e.type); });
        }
    });
    ASSERT_EQ(run("tap 10 20\nmove 5 -5\nup\nmove to 1 2\ndeactivate\nactivate\n"), kExitOk) << errors();
    std::vector<std::string> seq;
    for (const auto& l : lines()) {
        if (l.contains("in")) {
            std::string s = "in:" + l["in"].get<std::string>();
            if (l.contains("x")) s += "@" + std::to_string(l["x"].get<int>()) + "," + std::to_string(l["y"].get<int>());
            seq.push_back(s);
        } else if (l.contains("trace")) {
            seq.push_back(l["trace"].get<std::string>());
        }
    }
    EXPECT_THAT(seq, ::testing::ElementsAre("in:down@10,20", "mouseDown", "in:up@10,20", "mouseUp", "in:move@15,15",
                                            "mouseMove", "in:up@15,15", "mouseUp", "in:move@1,2", "mouseMove",
                                            "in:deactivate", "deactivate", "in:activate", "activate"));
}

// The program itself: exit codes and messages of the command line.
TEST(Binary, ExitCodes)
{
    const std::string bin = platform::testing::gnorpBinary();
    if (!std::filesystem::exists(bin)) GTEST_SKIP() << "gnorp is not built";
    auto status = [&](const std::string& args) {
        int rc = std::system((bin + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(status("--help"), kExitOk);
    EXPECT_EQ(status("play"), kExitUsage);
    EXPECT_EQ(status("--bogus"), kExitUsage);
    EXPECT_EQ(status("play /nonexistent.play"), kExitScriptError);
    const std::string plays = platform::testing::sourceDir() + "/tests/plays/";
    EXPECT_EQ(status("play " + plays + "demo-tour.play --demo --max-frames 1"), kExitScriptError);
    EXPECT_EQ(status("play " + plays + "demo-tour.play --demo --position 1"), kExitUsage);
    EXPECT_EQ(status("play " + plays + "demo-tour.play --demo --trace /nonexistent/dir/t.jsonl"), kExitFailure);
}

} // namespace
} // namespace gnorp
