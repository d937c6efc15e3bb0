// The one way files are read and written: nothing planted at a path is written through or waited on.
#include "platform/SafeFile.h"

#include "tests/FileText.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <algorithm>

#include <fcntl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform::files;

namespace {

using test_files::fileText;

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        outside = dir / "outside";
        std::ofstream(outside) << "not yours";
    }
    test_files::TempDir tmp_{"safefile"};
    const fs::path dir = tmp_.path();
    fs::path outside;
};

// What may stand where a file is written; each is refused and left exactly as it was.
TEST_F(SafeFileTest, WritingRefusesWhatWasPlantedAtThePath)
{
    struct Planted {
        const char* what;
        std::function<void(const fs::path&)> plant;
        fs::file_type stays;
    };
    const std::vector<Planted> cases{
        {"symbolic link to a file", [&](const fs::path& p) { fs::create_symlink(outside, p); }, fs::file_type::symlink},
        {"dangling symbolic link", [&](const fs::path& p) { fs::create_symlink(dir / "nowhere", p); }, fs::file_type::symlink},
        {"hard link", [&](const fs::path& p) { fs::create_hard_link(outside, p); }, fs::file_type::regular},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"FIFO without a reader", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir / "target";
        fs::remove_all(target);
        c.plant(target);
        EXPECT_THROW(writeRegular(target, "new", Access::Private, Durable::Yes), FileError);
        EXPECT_EQ(fs::symlink_status(target).type(), c.stays);
        EXPECT_EQ(fileText(outside), "not yours");
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
        fs::remove_all(target);
    }

    // A FIFO with a reader is opened, seen for what it is and refused too.
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_THROW(writeRegular(fifo, "new", Access::Private, Durable::No), FileError);
    ::close(reader);
}

TEST_F(SafeFileTest, WritingReplacesAPlainFileAndSetsPermissionsOfNewFiles)
{
    const fs::path saved = dir / "saved", picture = dir / "picture";
    std::ofstream(saved) << "a much longer old content";
    writeRegular(saved, "new", Access::Private, Durable::Yes);
    EXPECT_EQ(fileText(saved), "new");

    writeRegular(dir / "private", "x", Access::Private, Durable::No);
    const mode_t mask = ::umask(022);
    writeRegular(picture, "x", Access::Shared, Durable::No);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "private").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(picture.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Entries of the directory whose names start with `prefix`, sorted.
std::vector<std::string> entriesStartingWith(const fs::path& dir, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) == 0) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SafeFileTest, ReplacingGoesThroughATemporaryFileOfItsOwnAndReplacesALinkNotItsTarget)
{
    const fs::path target = dir / "scores.json";
    fs::create_symlink(outside, target);
    replaceAtomically(target, "fresh");
    EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
    EXPECT_EQ(fileText(target), "fresh");
    EXPECT_EQ(fileText(outside), "not yours");

    // Whatever stands at a temporary name someone else might use (a link out, a stale file anyone may write)
    // is neither written through nor reused, and the new file is the user's only.
    fs::create_symlink(outside, dir / "scores.json.tmp");
    std::ofstream(dir / "scores.json.tmp-AAAAAA") << "stale";
    ::chmod((dir / "scores.json.tmp-AAAAAA").c_str(), 0666);
    replaceAtomically(target, "again");
    EXPECT_EQ(fileText(target), "again");
    EXPECT_EQ(fileText(outside), "not yours");
    EXPECT_EQ(fileText(dir / "scores.json.tmp-AAAAAA"), "stale");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(entriesStartingWith(dir, "scores.json"),
              (std::vector<std::string>{"scores.json", "scores.json.tmp", "scores.json.tmp-AAAAAA"}));
}

// A pending file places only itself: when its name was taken over, the rename would place someone else's
// bytes, so it refuses and leaves both files alone. An empty directory in the target's place gives way; one
// with something in it does not, and the pending file is removed.
TEST_F(SafeFileTest, APendingFilePlacesOnlyItsOwnBytes)
{
    const fs::path target = dir / "pelk8.json";
    std::ofstream(target) << "old";
    {
        PendingFile mine(target, "mine");
        std::ofstream(dir / "theirs") << "theirs";
        fs::rename(dir / "theirs", mine.path());
        EXPECT_THROW(mine.place(), FileError);
        EXPECT_EQ(fileText(target), "old");
        EXPECT_EQ(fileText(mine.path()), "theirs");
    }
    EXPECT_EQ(entriesStartingWith(dir, "pelk8.json.tmp-").size(), 1u) << "the other's file is not removed";
    for (const auto& e : entriesStartingWith(dir, "pelk8.json.tmp-")) fs::remove(dir / e);

    fs::remove(target);
    fs::create_directory(target);
    PendingFile(target, "into an empty directory's place").place();
    EXPECT_EQ(fileText(target), "into an empty directory's place");

    fs::remove(target);
    fs::create_directories(target / "keep");
    try {
        PendingFile(target, "x").place();
        ADD_FAILURE() << "placed over a directory with something in it";
    } catch (const FileError& e) {
        EXPECT_EQ(e.reason(), "is a directory that is not empty");
    }
    EXPECT_TRUE(fs::is_directory(target / "keep"));
    EXPECT_TRUE(entriesStartingWith(dir, "pelk8.json.tmp-").empty());
}

TEST_F(SafeFileTest, AnExclusiveLockHasOneHolderAtATime)
{
    const fs::path file = dir / "gnorp.lock";
    {
        ExclusiveLock first(file);
        try {
            ExclusiveLock second(file);
            ADD_FAILURE() << "locked twice";
        } catch (const FileError& e) {
            EXPECT_EQ(e.code(), EWOULDBLOCK);
        }
        // Another process is refused as well.
        const pid_t child = ::fork();
        if (child == 0) {
            int code = 1;
            try {
                ExclusiveLock other(file);
            } catch (const FileError& e) {
                code = e.code() == EWOULDBLOCK ? 0 : 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_NO_THROW(ExclusiveLock again(file)) << "released with its holder";
    fs::remove(file);
    fs::create_symlink(outside, file);
    EXPECT_THROW(ExclusiveLock linked(file), FileError);
    EXPECT_EQ(fileText(outside), "not yours");
}

// Reading never waits on something that is not a regular file, and never takes more than it was asked to.
TEST_F(SafeFileTest, ReadingRefusesWhatIsNotARegularFileWithoutBlocking)
{
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {fifo, dir, fs::path("/dev/zero")}) {
        SCOPED_TRACE(p.string());
        try {
            readRegular(p, 1000);
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
    }
    try {
        readRegular(dir / "missing", 10);
        ADD_FAILURE() << "read a missing file";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), ENOENT);
    }
    EXPECT_THROW(readRegular(outside, 3), FileError);
    EXPECT_EQ(readRegular(outside, 9), "not yours");
    fs::create_symlink(outside, dir / "link");
    EXPECT_EQ(readRegular(dir / "link", 9), "not yours") << "reading follows a link the player made";
}

// Reading beneath a folder gives a file that lies inside it, and nothing else: not what a link out of it or
// ".." reaches, not a FIFO (without waiting for a writer), not more than the bytes allowed.
TEST_F(SafeFileTest, ReadingBeneathAFolderGivesOnlyRegularFilesInsideIt)
{
    const fs::path folder = dir / "folder";
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "a.txt") << "inside";
    fs::create_symlink("a.txt", folder / "near");
    fs::create_symlink("../a.txt", folder / "sub/up");
    fs::create_symlink(outside, folder / "out");
    fs::create_symlink(folder / "a.txt", folder / "spelled");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const RealFolder real(folder);
    struct Case {
        const char* relative;
        const char* content;   // nullptr: not given
    };
    const Case cases[] = {
        {"a.txt", "inside"},
        {"sub/../a.txt", "inside"},
        {"near", "inside"},
        {"sub/up", "inside"},
        {"../outside", nullptr},
        {"out", nullptr},
        {"spelled", nullptr},   // an absolute link is left to outside() to judge
        {"fifo", nullptr},
        {"sub", nullptr},
        {"missing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto read = real.readBeneath(c.relative, 100);
        if (c.content) {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(*read, c.content);
        } else {
            EXPECT_FALSE(read.has_value()) << *read;
        }
    }
    EXPECT_FALSE(real.readBeneath("a.txt", 5).has_value()) << "larger than allowed";
    EXPECT_FALSE(real.readBeneath((folder / "a.txt").string(), 100).has_value()) << "an absolute path";
}

TEST_F(SafeFileTest, NewDirectoriesAreTheUsersOnly)
{
    const mode_t mask = ::umask(022);
    createPrivateDirectories(dir / "a" / "b" / "gnorp");
    ::umask(mask);
    for (const fs::path& p : {dir / "a", dir / "a" / "b", dir / "a" / "b" / "gnorp"}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    createPrivateDirectories(dir / "a");   // existing: used as it is
    try {
        createPrivateDirectories(outside);
        ADD_FAILURE() << "a regular file used as a directory";
    } catch (const FileError& e) {
        EXPECT_EQ(e.reason(), "is a regular file, not a directory");
    }
    EXPECT_THROW(createPrivateDirectories(outside / "below"), FileError);
}

} // namespace
