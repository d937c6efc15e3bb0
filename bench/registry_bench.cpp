// Every play position of the level registry ticked on its own, so a slow level shows by name: idle (right
// after the overlay's opening fade, no input) and mid-sequence (its winning script played up to the middle of
// its ticks, so its animations, timers and drags are running). Reports ticks per second; compare with
// tick_bench's synthetic level-sized scene.
#include "app/runner/Runner.h"
#include "core/PhisicConstants.h"
#include "platform/testing/BuildPaths.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kPositions = 42;
// A world serves this many ticks, then is built again, so no measurement drifts far past the moment asked
// for (a level left idle long enough fails and shows its intermission).
constexpr int kWindow = 250;

// The winning script of a position up to the step where half of its ticks have passed; only the overlay's
// opening fade for `idle`.
gnorp::Script prefix(int position, bool mid)
{
    if (!mid) return gnorp::parseScript("wait 10\n", "idle.play");
    const std::string file = platform::testing::sourceDir() + "/tests/plays/level_p" + std::to_string(position) +
                             "_win.play";
    gnorp::Script script = gnorp::loadScript(file);
    std::uint64_t total = 0;
    for (const auto& step : script.steps) {
        if (step.kind == gnorp::Step::Kind::Wait) total += step.count;
    }
    std::uint64_t passed = 0;
    std::size_t keep = 0;
    for (; keep < script.steps.size() && passed * 2 < total; ++keep) {
        const auto& step = script.steps[keep];
        if (step.kind == gnorp::Step::Kind::Wait) passed += step.count;
    }
    script.steps.resize(keep);
    return script;
}

struct Scene {
    std::unique_ptr<gnorp::World> world;
};

void build(Scene& scene, const gnorp::Script& script, const gnorp::Options& options)
{
    scene.world.reset();
    scene.world = std::make_unique<gnorp::World>(options, gnorp::RunKind::Scripted,
                                                 [](const platform::TraceObject&) {});
    gnorp::runSteps(script, options, *scene.world);
}

void tickPosition(benchmark::State& state, int position, bool mid)
{
    gnorp::Options options = gnorp::scriptOptions(gnorp::parseScript("", "bench.play"));
    options.position = position;
    const gnorp::Script script = prefix(position, mid);
    Scene scene;
    int served = 0;
    try {
        build(scene, script, options);
        for (auto _ : state) {
            if (served == kWindow) {
                state.PauseTiming();
                build(scene, script, options);
                served = 0;
                state.ResumeTiming();
            }
            scene.world->runtime().tick();
            ++served;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

// Named by position and level class: BM_Position/p07_Level24/idle.
const bool registered = [] {
    for (int p = 1; p <= kPositions; ++p) {
        char name[64];
        std::snprintf(name, sizeof name, "BM_Position/p%02d_Level%d", p,
                      PhisicConstants::LEVEL_ARRAY[static_cast<std::size_t>(p - 1)]);
        for (bool mid : {false, true}) {
            benchmark::RegisterBenchmark((std::string(name) + (mid ? "/mid" : "/idle")).c_str(),
                                         [p, mid](benchmark::State& s) { tickPosition(s, p, mid); })
                ->Iterations(5000)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
