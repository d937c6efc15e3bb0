// A save killed at any moment leaves the store holding the progress before it or the progress it wrote,
// never a mix, a loss or an empty store. A child process saves one numbered progress after another; the test
// kills it with SIGKILL at a random moment inside a save, then reads the store as the next start would.
#include "platform/Runtime.h"
#include "platform/SafeFile.h"
#include "platform/SharedObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A progress of a few kilobytes, so a save takes long enough to be hit in all of its steps.
std::map<std::string, Value> progress(int n)
{
    Value::Array info(2000, Value(n));
    info[0] = Value(n);
    info[1] = Value("progress " + std::to_string(n));
    return {{"info", Value(std::move(info))}};
}

int progressNumber(const std::map<std::string, Value>& data)
{
    const auto& info = data.at("info").asArray();
    const int n = info.at(0).asInt();
    // Every entry of one save belongs to it: no mix of two.
    if (data != progress(n)) return -1;
    return n;
}

TEST(KillDuringSave, TheStoreIsAlwaysTheOldOrTheNewProgress)
{
    constexpr int kKills = 250;
    // A kill ends the process, not the machine: what the store must survive is the state of the files the
    // killed save left, so a memory file system serves, and it keeps the test's time to the saves' own work.
    std::string tmpl = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path().string()) +
                       "/gnorp-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl.c_str();
    Runtime::reset();
    store::save(dir, "pelk8", progress(0));

    // The time of one save, so kills land anywhere inside the few saves a child gets to start.
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) store::save(dir, "pelk8", progress(0));
    const auto saveUs = std::max<long>(
        1, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 10);

    std::mt19937 rng(18);
    int current = 0, sawOld = 0, sawNew = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            // Ready: the kill's delay counts from here, not from the fork, which takes long in a large process.
            const int ready = current;
            if (::write(done[1], &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) ::_exit(4);
            for (int n = current + 1;; ++n) {
                try {
                    store::save(dir, "pelk8", progress(n));
                } catch (...) {
                    ::_exit(3);
                }
                if (::write(done[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
            }
        }
        ::close(done[1]);
        int ready = -1;
        ASSERT_EQ(::read(done[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready, current);
        // The delay reaches over about three saves, and the slower first one of a fresh child (its memory is
        // copied as it writes).
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, 3 * saveUs + 4000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own with " << WEXITSTATUS(status);
        int reported = current, n = 0;
        while (::read(done[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
        ::close(done[0]);

        const auto loaded = store::load(dir, "pelk8");
        ASSERT_EQ(loaded.source, store::LoadResult::Source::Primary) << "kill " << kill << ": " << loaded.problem;
        const int found = progressNumber(loaded.data);
        ASSERT_TRUE(found == reported || found == reported + 1)
            << "kill " << kill << ": the store holds progress " << found << ", the last finished save was " << reported;
        (found == reported ? sawOld : sawNew) += 1;
        current = found;
        // The backup is always a complete earlier progress.
        if (fs::exists(dir / "pelk8.json.bak")) {
            const auto backup = store::decodeFile(files::readRegular(dir / "pelk8.json.bak", store::kMaxFileBytes));
            const int previous = progressNumber(backup);
            EXPECT_TRUE(previous >= 0 && previous <= found) << "kill " << kill << ": backup " << previous;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kill during save: %d kills in %.2f s (one save %ld us); the store held the old progress %d times, "
                "the new %d times; %d saves finished\n",
                kKills, seconds, saveUs, sawOld, sawNew, current);
    RecordProperty("kills", kKills);
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
    EXPECT_GT(sawOld, 0);
    fs::remove_all(dir);
}

} // namespace
