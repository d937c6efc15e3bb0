// The synthesiser over the whole sound table of the asset library, as the desktop makes it ahead when the
// sound system starts, at the device's rate, the scores through the soundfont. Targets on one core in the
// default build: the effects under 1 s (they are made first), the music under 15 s (it is made once, into the
// cache of rendered scores, behind everything else). Also per kind, so a slow recipe shows where it is.
#include "platform/Assets.h"
#include "platform/audio/Synth.h"

#include <benchmark/benchmark.h>

namespace {

const platform::AssetLibrary& library()
{
    static const platform::AssetLibrary lib = platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate());
    return lib;
}

void synthesizeAll(benchmark::State& state, int kind)
{
    double seconds = 0;
    std::size_t classes = 0;
    for (auto _ : state) {
        seconds = 0;
        classes = 0;
        for (const auto& [name, def] : library().sounds()) {
            if (kind >= 0 && static_cast<int>(def.kind) != kind) continue;
            const auto clip = platform::audio::synthesize(def, platform::audio::kRate);
            benchmark::DoNotOptimize(clip.samples.data());
            seconds += static_cast<double>(clip.samples.size() + clip.tail.size()) / platform::audio::kRate;
            ++classes;
        }
    }
    state.counters["classes"] = static_cast<double>(classes);
    state.counters["audio_s"] = seconds;   // seconds of sound made per table (one turn of each loop)
    state.counters["MB"] = seconds * platform::audio::kRate * 2 / 1e6;
}

void BM_SynthesizeWholeTable(benchmark::State& state) { synthesizeAll(state, -1); }
void BM_SynthesizeEffects(benchmark::State& state) { synthesizeAll(state, static_cast<int>(platform::SoundDef::Kind::Effect)); }
void BM_SynthesizeMusic(benchmark::State& state) { synthesizeAll(state, static_cast<int>(platform::SoundDef::Kind::Music)); }
void BM_SynthesizeLoops(benchmark::State& state) { synthesizeAll(state, static_cast<int>(platform::SoundDef::Kind::Loop)); }

BENCHMARK(BM_SynthesizeWholeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesizeLoops)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
