// The whole game replayed headless: tests/plays/chain_full.play (positions 1-40 from the main screen, the
// gates paid from the pump game, the ten keys, 41 and 42, the new game) through the runner, set-up and
// trace included. Reports the frames per second and the wall time of the whole chain; the target is under
// 0.5 s on one core, over 1,000 times faster than playing it at 50 frames per second.
// The chain saves 77 times and every save is synced to disk (file and folder), so on a disk the wall time is
// mostly the disk's; `store:1` puts the run's temporary store on /dev/shm (a memory file system, where a sync
// costs nothing) to show the game's own time.
#include "app/runner/Runner.h"
#include "platform/testing/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <streambuf>

namespace {

// A stream buffer that drops what it is given: the trace lines are still built, only not kept.
class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Points TMPDIR, where a scripted run makes its fresh store, at /dev/shm while it lives.
class StoreInMemory {
public:
    explicit StoreInMemory(bool on)
    {
        if (!on) return;
        if (!std::filesystem::is_directory("/dev/shm")) throw std::runtime_error("no /dev/shm here");
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", "/dev/shm", 1);
        set_ = true;
    }
    ~StoreInMemory()
    {
        if (!set_) return;
        if (old_) ::setenv("TMPDIR", old_->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    StoreInMemory(const StoreInMemory&) = delete;
    StoreInMemory& operator=(const StoreInMemory&) = delete;

private:
    bool set_ = false;
    std::optional<std::string> old_;
};

// trace:1 keeps the trace in memory as a golden run does, trace:0 sends it nowhere; store:1 is the store on
// /dev/shm, store:0 in the usual temporary folder.
void BM_ChainFull(benchmark::State& state)
{
    const bool keepTrace = state.range(0) != 0;
    StoreInMemory memory(state.range(1) != 0);
    const gnorp::Script script = gnorp::loadScript(platform::testing::sourceDir() + "/tests/plays/chain_full.play");
    const gnorp::Options options = gnorp::scriptOptions(script);
    std::uint64_t ticks = 0;
    double seconds = 0, worst = 0;
    for (auto _ : state) {
        Discard drop;
        std::ostream dropped(&drop);
        std::ostringstream kept, errors;
        const auto start = std::chrono::steady_clock::now();
        const int code = gnorp::play(script, options, keepTrace ? static_cast<std::ostream&>(kept) : dropped, errors);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != gnorp::kExitOk) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        ticks += platform::Runtime::get().ticks();
        seconds += s;
        worst = std::max(worst, s);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(ticks) / runs;
    state.counters["chain_s"] = seconds / runs;
    state.counters["chain_worst_s"] = worst;
    // How much faster than a player at 50 frames per second.
    state.counters["x_realtime"] = (static_cast<double>(ticks) / runs / 50.0) / (seconds / runs);
}
BENCHMARK(BM_ChainFull)
    ->ArgNames({"trace", "store"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
