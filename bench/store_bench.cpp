// The largest store the loader accepts (just under 16 MiB): reading it, and a start of the game on it that
// saves once. Two shapes: the save array with 8.4 million friend entries (the game keeps 1000), and a
// foreign key of the same size that the game carries through every save. Targets: each below 3 s and
// 600 MB peak (rss_MB) in the default build.
#include "app/runner/Runner.h"
#include "platform/SafeFile.h"
#include "platform/SharedObject.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A save array the game wrote (the sent-to-store flag set, so the start saves at once), then `0,` entries up
// to the size limit: as friend entries with their count, or under a key of its own.
std::string largestStore(bool asFriends)
{
    std::string info = "[1,1000,false";
    for (int i = 3; i < 56; ++i) info += ",0";
    info += ",true,0,0,0,0,0,true,0,true";
    const std::size_t room = platform::store::kMaxFileBytes - 200;
    const std::size_t n = (room - info.size()) / 2;
    std::string entries;
    entries.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) entries += ",0";
    std::string data;
    if (asFriends) data = "{\"info\":" + info + "," + std::to_string(n) + entries + "]}";
    else data = "{\"info\":" + info + ",0],\"other\":[0" + entries + "]}";
    return "{\"format\":\"gnorp-local-store\",\"version\":1,\"data\":" + data + "}";
}

struct StoreDir {
    StoreDir()
    {
        char tmpl[] = "/tmp/gnorp-store-bench-XXXXXX";
        if (::mkdtemp(tmpl)) dir = tmpl;
    }
    ~StoreDir() { fs::remove_all(dir); }
    void put(const std::string& text)
    {
        fs::remove(dir / "pelk8.json.bak");
        platform::files::writeRegular(dir / "pelk8.json", text, platform::files::Access::Private,
                                      platform::files::Durable::No);
    }
    fs::path dir;
};

double peakRssMB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadLargestStore(benchmark::State& state)
{
    StoreDir store;
    const std::string text = largestStore(state.range(0) != 0);
    store.put(text);
    for (auto _ : state) {
        auto loaded = platform::store::load(store.dir, "pelk8");
        if (loaded.source != platform::store::LoadResult::Source::Primary) state.SkipWithError(loaded.problem.c_str());
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["file_MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["rss_MB"] = peakRssMB();
}
BENCHMARK(BM_LoadLargestStore)->Arg(1)->Arg(0)->ArgName("friends")->Unit(benchmark::kMillisecond);

// The game starting on the store: load, check of the save array, the first save (backup copy included).
void BM_StartAndSaveOnLargestStore(benchmark::State& state)
{
    StoreDir store;
    const std::string text = largestStore(state.range(0) != 0);
    gnorp::Options options;
    options.store = store.dir;
    std::size_t saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.put(text);
        state.ResumeTiming();
        gnorp::World world(options, gnorp::RunKind::Scripted, [&saves](const platform::TraceObject& line) {
            if (line.contains("store") && line["store"] == "saved") ++saves;
        });
        benchmark::DoNotOptimize(world.document());
    }
    if (saves != static_cast<std::size_t>(state.iterations())) state.SkipWithError("the start did not save once per run");
    state.counters["saved_MB"] = static_cast<double>(fs::file_size(store.dir / "pelk8.json")) / (1 << 20);
    state.counters["rss_MB"] = peakRssMB();
}
BENCHMARK(BM_StartAndSaveOnLargestStore)->Arg(1)->Arg(0)->ArgName("friends")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
