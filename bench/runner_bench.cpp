// The headless runner on a long script over the demo scene: set-up (assets, store, document), target
// resolution, input dispatch, ticks and trace writing, end to end.
#include "app/runner/Runner.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

std::string longScript(int rounds)
{
    std::ostringstream s;
    for (int i = 0; i < rounds; ++i) {
        s << "tap z_bird\nwait 10\ntap box.z_button\nwait 10\ndown slider\nmove 5 0\nmove -5 0\nup\n"
             "tap z_bell\nwait 20\nstate\n";
    }
    return s.str();
}

void BM_RunnerLongScript(benchmark::State& state)
{
    const int rounds = static_cast<int>(state.range(0));
    const gnorp::Script script = gnorp::parseScript(longScript(rounds), "bench.play");
    gnorp::Options options;
    options.demo = true;
    std::uint64_t ticks = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream trace, errors;
        if (gnorp::play(script, options, trace, errors) != gnorp::kExitOk) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        ticks += platform::Runtime::get().ticks();
        bytes += trace.str().size();
    }
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["script_lines"] = rounds * 11;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_RunnerLongScript)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
