// Pictures in the window's renderer. `BM_LevelFirstFrame/ColdCache`: the first frame of a level scene drawn
// with SVG art (a full-stage background and a dozen props of realistic complexity, generated here), every
// picture rasterised on that frame (a fresh renderer and raster cache: nothing made before).
// `BM_LevelFirstFrame/Prepared`: the same frame when the game said the level was coming as its tile was
// pressed, and the fade that leads to it (10 frames, 200 ms) has passed: target below 20 ms.
// `BM_DrawnLevelFirstFrame/N`: the same two for the scenes of play positions 1-42 (the scene clip of
// level class N and the in-level overlay, from the asset library), cold (`/0`) and prepared (`/1`).
// `BM_DrawnMinigameFirstFrame/N`: the same two for mini-game N (its clip at rest: the whole field with the
// start panel over it), cold (`/0`) and prepared (`/1`).
// `BM_SvgRasterise`: one full-stage picture rasterised whole and in strips.
// `BM_SvgAtLimit/N`: full-stage pictures that pass the loader's SVG limits by a hair, each the worst the
// rasteriser can be given for one limit (see assets/README.md, Limits), rasterised at the stage's size and
// at 4096 x 3072 (shown large); the process's peak resident memory is reported beside. The picture of 500
// full-stage elements is the worst for one rasterisation's budget in the renderer, which makes it at half the
// stage's pixels at most: its time at the stage's size is twice that budget's.
// `BM_LaunchToFirstFrame`: wall time from starting the `gnorp` process to its exit after drawing the first
// frame through the screenshot path (the same renderer as the window, no display), target below 300 ms.
#include "platform/Assets.h"
#include "platform/DrawList.h"
#include "platform/MovieClip.h"
#include "platform/PicturesAhead.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/SvgRaster.h"

#include "platform/SvgFile.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
namespace psdl = platform::sdl;

// An SVG like hand-drawn art: `shapes` closed curvy paths with an ink outline, some filled with gradients.
std::string artSvg(int width, int height, int shapes, unsigned seed)
{
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" << width << ' ' << height << R"(">)"
        << R"(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9cc4e4"/>)"
        << R"(<stop offset="1" stop-color="#3d5a80"/></linearGradient>)"
        << R"(<radialGradient id="r"><stop offset="0" stop-color="#ffe08a"/><stop offset="1" stop-color="#e07a1f"/>)"
        << R"(</radialGradient></defs>)";
    unsigned state = seed;
    auto next = [&](int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < shapes; ++i) {
        const int cx = next(width), cy = next(height), r = 8 + next(std::max(9, width / 6));
        svg << "<path d=\"M" << cx - r << ' ' << cy;
        for (int k = 1; k <= 6; ++k) {
            const double a = k * M_PI / 3, b = (k - 0.5) * M_PI / 3;
            svg << " Q" << cx + std::lround(1.3 * r * std::cos(b)) << ' ' << cy + std::lround(1.3 * r * std::sin(b)) << ' '
                << cx + std::lround(r * std::cos(a + M_PI)) << ' ' << cy + std::lround(r * std::sin(a + M_PI));
        }
        const char* fill = i % 5 == 0 ? "url(#g)" : i % 7 == 0 ? "url(#r)" : nullptr;
        svg << "Z\" fill=\"";
        if (fill) svg << fill;
        else svg << '#' << std::hex << (0x404040 + next(0xA0A0A0)) << std::dec;
        svg << R"(" stroke="#1d1a26" stroke-width="3" stroke-linejoin="round"/>)";
    }
    svg << "</svg>";
    return svg.str();
}

// A level's assets: a full-stage background of 60 shapes, 12 props of 15 shapes each (some tweened and
// turned), one of them changing its picture halfway through the scene's frames.
fs::path writeLevelAssets()
{
    char tmpl[] = "/tmp/gnorp-picture-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("cannot make a folder for the bench's assets");
    const fs::path dir = tmpl;
    fs::create_directories(dir / "pictures/lvl");
    std::ofstream(dir / "library.json") << R"({"format":"gnorp-assets","version":1,"languages":["en"]})";
    std::ofstream(dir / "pictures/lvl/room.svg") << artSvg(1024, 768, 60, 1);
    std::ostringstream symbols;
    symbols << R"({"format":"gnorp-assets","version":1,"symbols":{)"
            << R"("room":{"look":{"w":1024,"h":768,"picture":"pictures/lvl/room.svg"},"mouse":true},)";
    std::ostringstream children;
    children << R"({"name":"room","symbol":"room"})";
    for (int i = 0; i < 12; ++i) {
        const std::string name = "prop" + std::to_string(i);
        std::ofstream(dir / ("pictures/lvl/" + name + ".svg")) << artSvg(160, 160, 15, 100 + i);
        symbols << '"' << name << R"(":{"frames":20,"look":{"x":-60,"y":-60,"w":120,"h":120,"picture":)";
        if (i == 0) {
            std::ofstream(dir / "pictures/lvl/prop0b.svg") << artSvg(160, 160, 15, 99);
            symbols << R"([{"from":1,"to":10,"file":"pictures/lvl/prop0.svg"},{"from":11,"to":20,"file":"pictures/lvl/prop0b.svg"}])";
        } else {
            symbols << R"("pictures/lvl/)" << name << R"(.svg")";
        }
        symbols << "}},";
        children << R"(,{"name":")" << name << R"(","symbol":")" << name << R"(","x":)" << 100 + (i % 6) * 160
                 << R"(,"y":)" << 250 + (i / 6) * 300 << R"(,"rotation":)" << i * 15;
        if (i % 3 == 0) children << R"(,"from":1,"to":40,"tween":{"rotation":360,"scale":1.5,"ease":"inOut"})";
        children << '}';
    }
    symbols << R"("lvl":{"frames":40,"children":[)" << children.str() << "]}}}";
    std::ofstream(dir / "lvl.json") << symbols.str();
    return dir;
}

// The window's software renderer over a 1024 x 768 surface.
struct Canvas {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                           SDL_DestroyRenderer};
    psdl::FontLibrary fonts;   // opened once by the window, not per level
    psdl::Viewport viewport = psdl::Viewport::fit(1024, 768, 1024, 768, platform::StageScaleMode::EXACT_FIT);

    void draw(psdl::SceneRenderer& scene)
    {
        scene.render(platform::collectDrawList(platform::Runtime::get().stage()), viewport, {});
        SDL_RenderPresent(renderer.get());
    }
};

// The duration of the fade between a tile's press and the level's first frame: 10 frames at 50 per second.
constexpr auto kFade = std::chrono::milliseconds(200);

// The first frame of clips of `symbols` on the stage, timed; with `prepared`, the game said they were
// coming (platform::preparePictures) a fade's time before, while the previous screen was drawn.
void levelFirstFrame(benchmark::State& state, const std::vector<std::string>& symbols, bool prepared)
{
    auto& stage = platform::Runtime::get().stage();
    Canvas canvas;
    std::size_t uploads = 0, made = 0, waited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh renderer and raster cache: nothing of the level was drawn before.
        psdl::RasterCache cache;
        psdl::SceneRenderer scene(canvas.renderer.get(), canvas.fonts, canvas.surface.get(), cache);
        if (prepared) {
            for (const auto& symbol : symbols) platform::preparePictures(symbol);
            canvas.draw(scene);   // the press's frame takes the word
            std::this_thread::sleep_for(kFade);
        }
        std::vector<std::shared_ptr<platform::MovieClip>> clips;
        for (const auto& symbol : symbols) stage.addChild(clips.emplace_back(platform::createClip(symbol)));
        const auto before = cache.stats();
        state.ResumeTiming();
        canvas.draw(scene);
        state.PauseTiming();
        uploads = scene.svgTaken();
        made = cache.stats().made - before.made;
        waited = cache.stats().waited - before.waited;
        for (auto& clip : clips) stage.removeChild(*clip);
        state.ResumeTiming();
    }
    state.counters["svg_taken"] = static_cast<double>(uploads);
    state.counters["rasterised_on_frame"] = static_cast<double>(made);
    state.counters["waited_for_workers"] = static_cast<double>(waited);
}

void BM_LevelFirstFrame(benchmark::State& state, bool prepared)
{
    const fs::path dir = writeLevelAssets();
    platform::Runtime::reset(platform::AssetLibrary::loadDirectory(dir));
    levelFirstFrame(state, {"lvl"}, prepared);
    platform::Runtime::reset();
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_LevelFirstFrame, ColdCache, false)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_LevelFirstFrame, Prepared, true)->Unit(benchmark::kMillisecond)->Iterations(20);

// The level classes of play positions 1-42, in their order.
void BM_DrawnLevelFirstFrame(benchmark::State& state)
{
    platform::Runtime::reset(platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate()));
    const std::string level = "lvl" + std::to_string(state.range(0));
    levelFirstFrame(state, {level, "menu_game"}, state.range(1) != 0);
    platform::Runtime::reset();
}
BENCHMARK(BM_DrawnLevelFirstFrame)
    ->ArgsProduct({{5, 11, 32, 8, 14, 15, 24, 30, 13, 20, 6, 31, 38, 22, 3, 25, 23, 33, 16, 36, 37,
                   40, 10, 26, 27, 17, 4, 9, 34, 29, 7, 2, 12, 19, 35, 1, 21, 28, 18, 39, 41, 42},
                  {0, 1}})
    ->ArgNames({"class", "prepared"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_DrawnMinigameFirstFrame(benchmark::State& state)
{
    platform::Runtime::reset(platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate()));
    levelFirstFrame(state, {"minigame" + std::to_string(state.range(0))}, state.range(1) != 0);
    platform::Runtime::reset();
}
BENCHMARK(BM_DrawnMinigameFirstFrame)
    ->ArgsProduct({{1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"game", "prepared"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_SvgRasterise(benchmark::State& state)
{
    const std::string svg = artSvg(1024, 768, 60, 1);
    const int strips = static_cast<int>(state.range(0));
    int made = 0;
    for (auto _ : state) {
        const psdl::SvgRaster raster = psdl::rasteriseSvgText(svg, 1024, 768, strips);
        made = raster.strips;
        benchmark::DoNotOptimize(raster.surface.get());
    }
    state.counters["strips"] = made;
}
BENCHMARK(BM_SvgRasterise)->Arg(1)->Arg(0)->ArgName("strips")->Unit(benchmark::kMillisecond)->Iterations(20);

// The worst full-stage picture for one limit, within all of them.
std::string svgAtLimit(int which)
{
    const platform::SvgLimits limits;
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 768">)";
    switch (which) {
    case 0:   // elements: every one a full-stage shape
        for (std::size_t i = 1; i < limits.elements; ++i) svg << R"(<rect width="1024" height="768" fill="#3d5a80"/>)";
        break;
    case 1:   // path numbers: curves whose control points lie at the far edges of the reach, outlined
        svg << R"(<path fill="#3d5a80" stroke="#000" stroke-width="3" d="M0 0)";
        for (std::size_t i = 0; i + 8 < limits.pathNumbers; i += 6) svg << " C-2048 -2048 3072 3072 " << i % 1024 << " 700";
        svg << R"("/>)";
        break;
    case 2:   // dashes: diagonals dashed a pixel apart, as many as the dash estimate allows
        for (int i = 0; i < 12; ++i) {
            svg << R"(<path stroke="#000" stroke-width="2" stroke-dasharray="0.5 0.5" d="M)" << i * 10 << R"( 0 L1024 768"/>)";
        }
        break;
    case 3:   // path numbers and the transforms' magnification together: every curve 64 times larger
        svg << R"s(<g transform="translate(512 384) scale(64)"><path fill="#3d5a80" d="M0 0)s";
        for (std::size_t i = 0; i + 8 < limits.pathNumbers; i += 6) svg << " C-2048 -2048 3072 3072 " << i % 1024 << " 700";
        svg << R"("/></g>)";
        break;
    }
    svg << "</svg>";
    return svg.str();
}

void BM_SvgAtLimit(benchmark::State& state)
{
    const std::string svg = svgAtLimit(static_cast<int>(state.range(0)));
    std::string problem;
    if (!platform::svgWithinLimits(svg, problem)) {
        state.SkipWithError(("the picture is past the limits: " + problem).c_str());
        return;
    }
    const int scale = static_cast<int>(state.range(1));
    if (state.range(0) == 0 && scale > 1) {
        state.SkipWithError("past one rasterisation's budget: the renderer asks for it at half the stage's pixels");
        return;
    }
    for (auto _ : state) {
        const psdl::SvgRaster raster = psdl::rasteriseSvgText(svg, 1024 * scale, 768 * scale, 1);
        benchmark::DoNotOptimize(raster.surface.get());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_SvgAtLimit)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4}})
    ->ArgNames({"limit", "scale"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_LaunchToFirstFrame(benchmark::State& state)
{
    char tmpl[] = "/tmp/gnorp-launch-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path dir = tmpl;
    std::ofstream(dir / "first.play") << "wait 1\n";
    const std::string exe = GNORP_EXE, script = (dir / "first.play").string(), shot = (dir / "first.png").string();
    const std::string out = (dir / "trace.jsonl").string();
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("play"), const_cast<char*>(script.c_str()),
                    const_cast<char*>("--screenshot"), const_cast<char*>(shot.c_str()), nullptr};
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const auto t0 = Clock::now();
        const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(shot)) {
            state.SkipWithError("gnorp did not draw its first frame");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
