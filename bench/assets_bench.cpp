// The asset loader on generated libraries from the size of the game's own (about 1,400 symbols and captions,
// 2,800 placements, 300 SVG pictures in 60 group files) up to ten times it, in two shapes: the game's (many
// group files of a few dozen entries) and everything in one file, one object of thousands of symbols. Reports
// the time and the peak heap per byte of JSON read, which stay flat as the library grows; the fitted
// complexity over the sizes is printed as well (expected: N).
#include "platform/Assets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <unistd.h>

// Heap in use and its peak, counted by replacing the global allocation functions: a library's memory is its
// peak while loading, not only what it keeps.
namespace heap {
std::atomic<std::size_t> inUse{0}, peak{0};

constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = inUse.fetch_add(size) + size;
    for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block + kHeader;
}

void release(void* p)
{
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    inUse.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}
} // namespace heap

void* operator new(std::size_t size)
{
    if (void* p = heap::allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return heap::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return heap::allocate(size); }
void operator delete(void* p) noexcept { heap::release(p); }
void operator delete[](void* p) noexcept { heap::release(p); }
void operator delete(void* p, std::size_t) noexcept { heap::release(p); }
void operator delete[](void* p, std::size_t) noexcept { heap::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heap::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heap::release(p); }

namespace {

namespace fs = std::filesystem;

constexpr int kGroupsPerGame = 60;
constexpr int kSymbolsPerGroup = 22;
constexpr int kPicturesPerGroup = 5;
const char* const kLanguages[] = {"en", "nl", "fr", "de", "es", "pt", "it", "sv",
                                  "id", "pl", "tr", "ru", "ja", "ko", "zh-CN", "zh-TW"};

std::string q(const std::string& s) { return "\"" + s + "\""; }

// One group's entries: symbols placing others of the group as a binary tree (so trees stay a few levels
// deep, as the game's do), some with text fields, tweens, labels or a picture, and one caption.
std::string groupEntries(int g, std::string& captions)
{
    const std::string prefix = "g" + std::to_string(g) + "_";
    std::string symbols;
    for (int i = 0; i < kSymbolsPerGroup; ++i) {
        const int frames = 1 + (i * 37 + g) % 90;
        std::string s = q(prefix + std::to_string(i)) + ":{\"frames\":" + std::to_string(frames) +
                        ",\"look\":{\"x\":-20,\"y\":-20,\"w\":40,\"h\":40,\"color\":\"#3d5a80\"";
        if (i < kPicturesPerGroup) s += ",\"picture\":" + q("pictures/" + prefix + std::to_string(i) + ".svg");
        s += "},\"mouse\":" + std::string(i % 3 ? "false" : "true") + ",\"children\":[";
        std::string children;
        for (int c : {2 * i + 1, 2 * i + 2}) {
            if (c >= kSymbolsPerGroup) continue;
            children += std::string(children.empty() ? "" : ",") + "{\"name\":" + q("c" + std::to_string(c)) +
                        ",\"symbol\":" + q(prefix + std::to_string(c)) + ",\"x\":" + std::to_string(c * 13) + ",\"y\":40";
            if (frames > 2 && c % 2) children += ",\"to\":" + std::to_string(frames) + ",\"tween\":{\"x\":300,\"ease\":\"out\"}";
            children += "}";
        }
        if (i % 4 == 0) {
            children += std::string(children.empty() ? "" : ",") +
                        R"({"name":"level","text":"12","w":60,"h":30,"size":24,"color":"#fff","align":"center"})";
        }
        s += children + "]";
        if (frames > 1 && i % 5 == 1) {
            s += ",\"labels\":[";
            for (int f = 0; f < frames; ++f) s += std::string(f ? "," : "") + q("f" + std::to_string(f));
            s += "]";
        }
        symbols += std::string(symbols.empty() ? "" : ",\n") + s + "}";
    }
    std::string text;
    for (const char* lang : kLanguages) text += std::string(text.empty() ? "" : ",") + q(lang) + ":" + q(std::string("Button ") + lang);
    captions += std::string(captions.empty() ? "" : ",\n") + q(prefix + "caption") +
                ":{\"look\":{\"w\":200,\"h\":60,\"color\":\"#2a6\"},\"mouse\":true,\"text\":{" + text + "}}";
    return symbols;
}

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A library of `scale` times the game's groups, in group files or all in one file, in a temporary folder
// removed with it. Its JSON bytes are counted.
class Library {
public:
    Library(int scale, bool oneFile)
    {
        std::string pattern = (fs::temp_directory_path() / "gnorp-assets-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        dir_ = pattern;
        std::string languages;
        for (const char* lang : kLanguages) languages += std::string(languages.empty() ? "" : ",") + q(lang);
        add("library.json", "{\"format\":\"gnorp-assets\",\"version\":1,\"languages\":[" + languages + "]}");
        const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40"><circle cx="20" cy="20" r="18" fill="#e0c068"/></svg>)";
        std::string allSymbols, allCaptions;
        for (int g = 0; g < kGroupsPerGame * scale; ++g) {
            std::string captions;
            const std::string symbols = groupEntries(g, captions);
            for (int i = 0; i < kPicturesPerGroup; ++i) {
                writeFile(dir_ / ("pictures/g" + std::to_string(g) + "_" + std::to_string(i) + ".svg"), svg);
            }
            if (oneFile) {
                allSymbols += (allSymbols.empty() ? "" : ",\n") + symbols;
                allCaptions += (allCaptions.empty() ? "" : ",\n") + captions;
            } else {
                add("groups/g" + std::to_string(g) + ".json", file(symbols, captions));
            }
        }
        if (oneFile) add("all.json", file(allSymbols, allCaptions));
    }
    ~Library()
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const fs::path& dir() const { return dir_; }
    std::size_t jsonBytes() const { return bytes_; }

private:
    static std::string file(const std::string& symbols, const std::string& captions)
    {
        return "{\"format\":\"gnorp-assets\",\"version\":1,\n\"symbols\":{\n" + symbols + "},\n\"captions\":{\n" + captions + "}}\n";
    }
    void add(const std::string& name, const std::string& text)
    {
        writeFile(dir_ / name, text);
        bytes_ += text.size();
    }

    fs::path dir_;
    std::size_t bytes_ = 0;
};

// Generated once per size and shape, for all repetitions.
const Library& library(int scale, bool oneFile)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Library>> made;
    auto& slot = made[{scale, oneFile}];
    if (!slot) slot = std::make_unique<Library>(scale, oneFile);
    return *slot;
}

void load(benchmark::State& state, bool oneFile)
{
    const int scale = static_cast<int>(state.range(0));
    const Library& lib = library(scale, oneFile);
    std::size_t symbols = 0, peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::size_t base = heap::inUse.load();
        heap::peak = base;
        const auto start = std::chrono::steady_clock::now();
        try {
            const auto loaded = platform::AssetLibrary::loadDirectory(lib.dir());
            symbols = loaded.symbols().size();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, heap::peak.load() - base);
    }
    const double bytes = static_cast<double>(lib.jsonBytes());
    state.SetComplexityN(static_cast<std::int64_t>(lib.jsonBytes()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(lib.jsonBytes()));
    state.counters["symbols"] = static_cast<double>(symbols);
    state.counters["json_MB"] = bytes / 1e6;
    state.counters["ns_per_byte"] = seconds * 1e9 / (bytes * static_cast<double>(state.iterations()));
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_heap_per_byte"] = static_cast<double>(peak) / bytes;
}

void BM_LoadGroupFiles(benchmark::State& state) { load(state, false); }
void BM_LoadOneFile(benchmark::State& state) { load(state, true); }

} // namespace

// Arguments: times the game's size.
BENCHMARK(BM_LoadGroupFiles)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneFile)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
