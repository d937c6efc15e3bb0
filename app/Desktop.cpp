// The desktop front end: a resizable window showing the stage, the mouse as touch, sound through
// SDL_mixer, frames at the stage's rate. Also installs the picture hook of scripted runs.
#include "app/Desktop.h"

#include "platform/DrawList.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/DesktopInput.h"
#include "platform/backend/sdl/Environment.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/ScoreBook.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>

namespace gnorp {
namespace {

namespace psdl = platform::sdl;

// `screenshot FILE.png` in scripts, and `--screenshot`, draw with the software renderer: no display needed.
const bool screenshotterInstalled = [] {
    setScreenshotter([](const std::filesystem::path& file) { psdl::writeScreenshot(platform::Runtime::get(), file); });
    return true;
}();

struct SdlSession {
    SdlSession()
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw RunError(std::string("cannot open a window: ") + SDL_GetError() + kNoDisplayHint, kExitFailure);
        }
        // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see or close
        // would run forever. Someone who asks for one by name gets it.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            SDL_Quit();
            throw RunError("no display to open a window on (SDL found only its '" + driver + "' driver)" +
                               kNoDisplayHint,
                           kExitFailure);
        }
    }
    static constexpr const char* kNoDisplayHint = "; scripted runs need none: gnorp play SCRIPT";
    ~SdlSession() { SDL_Quit(); }
};

// However the window ends, the mixer is closed and the game's objects are gone before SDL shuts down, and
// not from the runtime's static destructor, where objects that unregister from the stage on their way out
// would find it half gone.
struct RuntimeRelease {
    ~RuntimeRelease()
    {
        platform::Runtime::get().setAudioBackend(platform::makeHeadlessAudio());
        platform::Runtime::reset();
    }
};

// The window opens at the stage's size, or smaller on a screen that cannot hold it.
SDL_Rect initialWindow(int stageW, int stageH)
{
    SDL_Rect usable{0, 0, stageW, stageH};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double fit = std::min({1.0, usable.w * 0.95 / stageW, usable.h * 0.9 / stageH});
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(stageW * fit),
            static_cast<int>(stageH * fit)};
}

} // namespace

int runDesktop(const Options& given)
{
    (void)screenshotterInstalled;
    SdlSession session;

    // The device facts come from the machine unless the command line set them.
    Options options = given;
    if (!options.lang) options.lang = psdl::deviceLanguage(psdl::processEnvironment());
    if (!options.screenWidth) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0) options.screenWidth = mode.w;
    }

    std::ofstream traceFile;
    platform::Trace::Sink sink;
    if (options.trace) {
        if (*options.trace == "-") {
            sink = [](const platform::TraceObject& line) { std::cout << traceLine(line) << '\n'; };
        } else {
            traceFile.open(*options.trace);
            if (!traceFile) throw RunError("--trace: cannot write " + options.trace->string(), kExitFailure);
            sink = [&traceFile](const platform::TraceObject& line) { traceFile << traceLine(line) << '\n'; };
        }
    }

    RuntimeRelease release;
    World world(options, RunKind::Desktop, sink);
    platform::Runtime& runtime = world.runtime();
    platform::Stage& stage = runtime.stage();

    std::string problem;
    std::shared_ptr<psdl::SdlAudio> audio = psdl::SdlAudio::open(runtime.assets().directory(), problem);
    if (audio) {
        runtime.setAudioBackend(audio);
    } else {
        std::cerr << "gnorp: playing without sound: " << problem << '\n';
    }
    runtime.setUrlOpener([](const std::string& url) { std::cout << "gnorp: open " << url << std::endl; });

    psdl::ScoreBook scores(world.storeDirectory() / psdl::ScoreBook::kFileName);
    scores.load(problem);
    if (!problem.empty()) std::cerr << "gnorp: leaderboard reset: " << problem << '\n';
    std::size_t scoresSeen = 0;

    const SDL_Rect place = initialWindow(stage.stageWidth(), stage.stageHeight());
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow("gnorp", place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
        SDL_DestroyWindow);
    if (!window) throw RunError(std::string("cannot open a window: ") + SDL_GetError(), kExitFailure);
    SDL_Renderer* raw = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED);
    if (!raw) raw = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!raw) throw RunError(std::string("cannot draw in the window: ") + SDL_GetError(), kExitFailure);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(raw, SDL_DestroyRenderer);

    psdl::FontLibrary fonts;
    fonts.setDeviceLanguage(runtime.device().language);
    psdl::SceneRenderer scene(renderer.get(), fonts);
    psdl::DesktopInput input(runtime);
    psdl::FramePacer pacer;

    std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW),
                                                                 SDL_FreeCursor);
    std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND),
                                                                SDL_FreeCursor);
    SDL_Cursor* shown = nullptr;

    auto windowViewport = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        return psdl::Viewport::fit(w, h, stage.stageWidth(), stage.stageHeight(), stage.scaleMode);
    };
    auto overlays = [&] { return psdl::Overlays::from(runtime, scores.scores()); };

    bool running = true, redraw = true;
    Uint64 last = SDL_GetPerformanceCounter();
    const double counterMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    while (running) {
        SDL_Event event;
        const int waitMs = redraw ? 0 : static_cast<int>(pacer.msUntilNextTick(stage.frameRate));
        bool have = SDL_WaitEventTimeout(&event, std::max(1, waitMs)) != 0;
        while (have) {
            switch (input.handle(event, windowViewport(), overlays())) {
            case psdl::DesktopInput::Action::Quit:
                running = false;
                break;
            case psdl::DesktopInput::Action::ToggleFullscreen: {
                const bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                redraw = true;
                break;
            }
            case psdl::DesktopInput::Action::LeaveFullscreen:
                SDL_SetWindowFullscreen(window.get(), 0);
                redraw = true;
                break;
            case psdl::DesktopInput::Action::Resized:
                scene.clearTextCache();
                redraw = true;
                break;
            case psdl::DesktopInput::Action::Redraw:
                redraw = true;
                break;
            case psdl::DesktopInput::Action::None:
                break;
            }
            if (event.type == SDL_MOUSEMOTION) {
                const platform::Point p = windowViewport().toStage(event.motion.x, event.motion.y);
                SDL_Cursor* want = input.overButton(p.x, p.y) ? hand.get() : arrow.get();
                if (want != shown) SDL_SetCursor(shown = want);
            }
            have = SDL_PollEvent(&event) != 0;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const auto step = pacer.advance(static_cast<double>(now - last) * counterMs, stage.frameRate);
        last = now;
        for (int i = 0; i < step.ticks; ++i) runtime.tick();
        if (step.idleMs > 0) runtime.idle(step.idleMs);
        redraw = redraw || step.ticks > 0;

        const auto& submitted = runtime.gameCenter().submitted;
        if (submitted.size() > scoresSeen) {
            if (!scores.add({submitted.begin() + static_cast<std::ptrdiff_t>(scoresSeen), submitted.end()}, problem)) {
                std::cerr << "gnorp: " << problem << '\n';
            }
            scoresSeen = submitted.size();
        }

        if (redraw) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer.get(), &w, &h);
            scene.render(platform::collectDrawList(stage),
                         psdl::Viewport::fit(w, h, stage.stageWidth(), stage.stageHeight(), stage.scaleMode),
                         overlays());
            SDL_RenderPresent(renderer.get());
            redraw = false;
        }
    }

    return kExitOk;
}

} // namespace gnorp
