// The desktop front end's costs: one rendered frame of a level-sized scene with SDL's software renderer at
// 1024 x 768 (target: p99 below 4 ms), start-up to the first rendered frame (below 300 ms), and resident
// memory (below 100 MB). Frame-time percentiles and memory are reported as counters.
#include "app/runner/Runner.h"
#include "platform/Document.h"
#include "platform/DrawList.h"
#include "platform/FrameDriver.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/SceneRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace psdl = platform::sdl;

double kilobytesOf(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size()));
    }
    return 0;
}

// A 1024 x 768 picture drawn by SDL's software renderer, with the fonts and the scene renderer over it; in the
// rasteriser's pixel order, or in a window's (`SDL_PIXELFORMAT_RGB888`, red in the high byte, as on X).
struct Canvas {
    explicit Canvas(Uint32 order = SDL_PIXELFORMAT_RGBA32)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, order), SDL_FreeSurface),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer),
          scene(renderer.get(), fonts, surface.get())
    {
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
    psdl::FontLibrary fonts;
    psdl::SceneRenderer scene;
};

void drawFrame(platform::Runtime& runtime, Canvas& canvas)
{
    const auto& stage = runtime.stage();
    canvas.scene.render(platform::collectDrawList(stage),
                        psdl::Viewport::fit(1024, 768, stage.stageWidth(), stage.stageHeight(), stage.scaleMode),
                        psdl::Overlays::from(runtime, runtime.gameCenter().submitted));
    SDL_RenderPresent(canvas.renderer.get());
}

// The game at play position 1 (a level scene with its layers, zones, captions and counters), or the demo
// when the build's game cannot start positions.
std::unique_ptr<gnorp::World> levelWorld()
{
    gnorp::Options options;
    options.seed = 1;
    if (platform::documentHooks().startPosition) options.position = 1;
    return std::make_unique<gnorp::World>(options, gnorp::RunKind::Scripted);
}

void reportPercentiles(benchmark::State& state, std::vector<double> ms)
{
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["rss_MB"] = kilobytesOf("VmRSS:") / 1024;
    state.counters["peak_rss_MB"] = kilobytesOf("VmHWM:") / 1024;
}

// Ticks between frames, as in play: playheads move, text changes, and the text cache sees real use.
void BM_LevelFrame(benchmark::State& state)
{
    auto world = levelWorld();
    auto& runtime = world->runtime();
    Canvas canvas;
    runtime.stage().scaleMode = platform::StageScaleMode::EXACT_FIT;
    drawFrame(runtime, canvas);   // fonts opened, captions cached
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.tick();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        drawFrame(runtime, canvas);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["items"] = static_cast<double>(platform::collectDrawList(runtime.stage()).size());
    reportPercentiles(state, std::move(ms));
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

// A heavier synthetic scene: 300 labelled rectangles three levels deep, a third of them zones, 40 text
// fields, clips away from frame 1; stretched to a 1280 x 720 window's worth of pixels is not needed, the
// stage's own size is the target.
void BM_DenseSceneFrame(benchmark::State& state)
{
    platform::Runtime::reset();
    auto& stage = platform::Runtime::get().stage();
    for (int g = 0; g < 10; ++g) {
        auto group = std::make_shared<platform::Sprite>();
        group->x = 20 + (g % 5) * 200;
        group->y = 40 + (g / 5) * 360;
        group->look = {true, {0, 0, 190, 340}, 0x203040u + static_cast<std::uint32_t>(g) * 0x0A0A00u, ""};
        for (int i = 0; i < 30; ++i) {
            auto item = std::make_shared<platform::Sprite>();
            item->x = (i % 3) * 62;
            item->y = (i / 3) * 33;
            item->look = {true, {0, 0, 60, 30}, 0x808080u ^ static_cast<std::uint32_t>(i * 0x10305), "z" + std::to_string(i)};
            item->mouseEnabled = i % 3 == 0;
            group->addChild(item);
        }
        for (int t = 0; t < 4; ++t) {
            auto text = std::make_shared<platform::TextField>();
            text->y = 300 + t * 8;
            text->width = 190;
            text->height = 20;
            text->fontSize = 16;
            text->text = "Score " + std::to_string(g * 100 + t);
            group->addChild(text);
        }
        stage.addChild(group);
    }
    Canvas canvas;
    drawFrame(platform::Runtime::get(), canvas);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        drawFrame(platform::Runtime::get(), canvas);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["items"] = static_cast<double>(platform::collectDrawList(stage).size());
    reportPercentiles(state, std::move(ms));
}
BENCHMARK(BM_DenseSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The window's part of the frame driver over a bench canvas: the picture stays on it between frames, unless
// every frame is to be drawn whole.
class BenchRenderer : public platform::FrameRenderer {
public:
    BenchRenderer(platform::Runtime& runtime, psdl::SceneRenderer& scene, SDL_Renderer* renderer, bool whole)
        : runtime_(runtime), scene_(scene), renderer_(renderer), whole_(whole)
    {
    }
    Canvas canvas() override
    {
        overlays_ = psdl::Overlays::from(runtime_, runtime_.gameCenter().submitted);
        return whole_ ? Canvas::Lost : Canvas::Kept;
    }
    void draw(const std::vector<platform::DrawItem>& items, const std::vector<platform::Rect>& changed) override
    {
        if (changed.empty()) scene_.render(items, viewport(), overlays_);
        else scene_.renderChanged(items, viewport(), overlays_, changed);
        SDL_RenderPresent(renderer_);
    }
    bool looksSame(const platform::DrawItem& drawn, const platform::DrawItem& now) const override
    {
        return psdl::SceneRenderer::looksSame(drawn, now, viewport());
    }

private:
    psdl::Viewport viewport() const
    {
        const auto& stage = runtime_.stage();
        return psdl::Viewport::fit(1024, 768, stage.stageWidth(), stage.stageHeight(), stage.scaleMode);
    }

    platform::Runtime& runtime_;
    psdl::SceneRenderer& scene_;
    SDL_Renderer* renderer_;
    bool whole_;
    psdl::Overlays overlays_;
};

struct NoInput : platform::FrameInput {
    bool deliver(double) override { return true; }
};

// One frame of the window on the main menu, as the frame driver runs it: a tick, the draw list, the
// comparison with the picture shown, and drawing only where it differs. `Unchanged` is the menu at rest (its
// hero breathes and blinks: the frame costs the tick, the comparison and the redraw of the small areas that
// move); `Changed` draws every frame whole (the cost of a picture that changes everywhere). `drawn` is the
// share of frames drawn at all. `WindowRest` is a screen at rest as the window draws it, in the window's pixel
// order: the menu (0) or a play position.
void restingFrame(benchmark::State& state, int position, bool forceChange, Uint32 order)
{
    gnorp::Options options;
    options.seed = 1;
    if (position > 0) {
        if (!platform::documentHooks().startPosition) {
            state.SkipWithError("the game cannot start positions");
            return;
        }
        options.position = position;
    }
    gnorp::World world(options, gnorp::RunKind::Scripted);
    auto& runtime = world.runtime();
    Canvas canvas(order);
    BenchRenderer renderer(runtime, canvas.scene, canvas.renderer.get(), forceChange);
    NoInput input;
    platform::SteppedPace pace(runtime.stage().frameRate);
    platform::FrameDriver driver(runtime, pace, input, &renderer);
    for (int i = 0; i < 500; ++i) driver.frame();   // the opening settles
    std::vector<double> ms;
    const auto before = driver.pictures();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        driver.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["drawn"] = static_cast<double>(driver.pictures() - before) / static_cast<double>(ms.size());
    reportPercentiles(state, std::move(ms));
}
void BM_MenuFrameUnchanged(benchmark::State& state) { restingFrame(state, 0, false, SDL_PIXELFORMAT_RGBA32); }
void BM_MenuFrameChanged(benchmark::State& state) { restingFrame(state, 0, true, SDL_PIXELFORMAT_RGBA32); }
void BM_WindowRest(benchmark::State& state)
{
    restingFrame(state, static_cast<int>(state.range(0)), false, SDL_PIXELFORMAT_RGB888);
}
BENCHMARK(BM_MenuFrameUnchanged)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_MenuFrameChanged)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_WindowRest)->Unit(benchmark::kMillisecond)->Iterations(1000)->DenseRange(0, 8);

// Everything a launch does before the first picture: the asset library read and checked, the runtime and
// the document built, the fonts found and opened, the first frame drawn. (The window itself is left out:
// its cost is the desktop's, not ours.)
void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        auto world = levelWorld();
        Canvas canvas;
        drawFrame(world->runtime(), canvas);
        benchmark::DoNotOptimize(canvas.surface->pixels);
    }
    state.counters["rss_MB"] = kilobytesOf("VmRSS:") / 1024;
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
