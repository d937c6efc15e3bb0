// The desktop's own files are written like saves: nothing planted at the leaderboard's temporary file or at a
// screenshot's path is written through, and a FIFO in place of the leaderboard does not stop the window from
// opening.
#include "platform/backend/sdl/Png.h"
#include "platform/backend/sdl/ScoreBook.h"

#include "tests/FileText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::sdl::ScoreBook;

namespace {

using test_files::fileText;

struct DesktopFilesSafetyTest : ::testing::Test {
    void SetUp() override
    {
        char tmpl[] = "/tmp/gnorp-scores-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        outside = dir.string() + "-outside";
        std::ofstream(outside) << "not yours";
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        fs::remove(outside);
    }
    fs::path dir, outside;
};

TEST_F(DesktopFilesSafetyTest, APlantedLinkAtATemporaryNameIsNotWrittenThrough)
{
    fs::create_symlink(outside, dir / "scores.json.tmp");
    ScoreBook book(dir / "scores.json");
    std::string problem;
    ASSERT_TRUE(book.add({{120, "board"}}, problem)) << problem;
    EXPECT_EQ(fileText(outside), "not yours");
    EXPECT_EQ(fs::symlink_status(dir / "scores.json.tmp").type(), fs::file_type::symlink);
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "scores.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A directory holding something where the file belongs fails the save; the score stays in memory.
    fs::remove(dir / "scores.json");
    fs::create_directories(dir / "scores.json" / "keep");
    EXPECT_FALSE(book.add({{130, "board"}}, problem));
    EXPECT_NE(problem.find("scores.json: is a directory that is not empty"), std::string::npos) << problem;
    EXPECT_EQ(book.scores().size(), 2u);
}

TEST_F(DesktopFilesSafetyTest, AFifoInPlaceOfTheFileIsReportedWithoutBlocking)
{
    const fs::path file = dir / "scores.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    ScoreBook book(file);
    std::string problem;
    auto loading = std::async(std::launch::async, [&] { book.load(problem); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        std::ofstream(file) << "";   // releases the blocked reader
        loading.wait();
        FAIL() << "loading blocked on a FIFO";
    }
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
    EXPECT_TRUE(book.scores().empty());
}

TEST_F(DesktopFilesSafetyTest, AScreenshotIsNotWrittenThroughALinkAtItsPath)
{
    const std::uint8_t pixel[4] = {1, 2, 3, 255};
    std::string error;
    fs::create_symlink(outside, dir / "shot.png");
    EXPECT_FALSE(platform::sdl::writePng(dir / "shot.png", 1, 1, pixel, 4, error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    EXPECT_EQ(fileText(outside), "not yours");

    fs::remove(dir / "shot.png");
    ASSERT_TRUE(platform::sdl::writePng(dir / "shot.png", 1, 1, pixel, 4, error)) << error;
    EXPECT_EQ(fileText(dir / "shot.png").substr(1, 3), "PNG");
}

} // namespace
