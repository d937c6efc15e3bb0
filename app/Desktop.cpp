// The desktop front end: a resizable window showing the stage, the mouse as touch, sound through
// SDL_mixer, frames at the stage's rate. Also installs the picture hook of scripted runs.
#include "app/Desktop.h"

#include "platform/DrawList.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/DesktopInput.h"
#include "platform/backend/sdl/Environment.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/Fullscreen.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/ScoreBook.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/ShownFrame.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

namespace gnorp {
namespace {

namespace psdl = platform::sdl;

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

// The window's picture: SDL's software renderer drawing straight into the window's own surface, presented by
// copying that surface to the screen. No OpenGL is loaded: where the only GL is a software one (Mesa's), a GL
// renderer costs more memory and start-up than the whole game and draws this flat look no faster. The
// surface is remade by SDL when the window's size changes; the renderer follows it, so the picture is
// always drawn for the size the window really has.
class WindowCanvas {
public:
    WindowCanvas(SDL_Window* window, psdl::FontLibrary& fonts) : window_(window), fonts_(fonts)
    {
        // Without this SDL opens a hidden OpenGL window on Linux, only to ask the driver's vendor whether the
        // surface should be shown through GL; Mesa's software GL stays loaded afterwards (60 MB resident).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    // The surface to draw on now (null when SDL cannot give one); `renewed` is set when it is a new one.
    SDL_Surface* surface(bool& renewed)
    {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        renewed = false;
        if (!s) return nullptr;
        if (s != surface_ || s->w != width_ || s->h != height_ || !renderer_) {
            scene_.reset();
            renderer_.reset(SDL_CreateSoftwareRenderer(s));
            if (!renderer_) return nullptr;
            scene_ = std::make_unique<psdl::SceneRenderer>(renderer_.get(), fonts_, s);
            surface_ = s;
            width_ = s->w;
            height_ = s->h;
            renewed = true;
        }
        return s;
    }

    // Draws and shows the picture.
    void present(const std::vector<platform::DrawItem>& items, const psdl::Viewport& viewport,
                 const psdl::Overlays& overlays)
    {
        scene_->render(items, viewport, overlays);
        SDL_RenderPresent(renderer_.get());   // lands the batched drawing in the surface
        SDL_UpdateWindowSurface(window_);
    }

private:
    SDL_Window* window_;
    psdl::FontLibrary& fonts_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<psdl::SceneRenderer> scene_;
};

} // namespace

Screenshotter desktopScreenshotter()
{
    return [](const std::filesystem::path& file) { psdl::writeScreenshot(platform::Runtime::get(), file); };
}

int runDesktop(const Options& given)
{
    const Uint64 launched = SDL_GetPerformanceCounter();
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

    // Sound is attached before the game builds its first screen: the menu theme, or the music of a
    // `--position`, starts while the world is made and must reach the speakers, not the silent backend.
    std::string problem;
    std::shared_ptr<psdl::SdlAudio> audio = psdl::SdlAudio::open(platform::AssetLibrary::locate(), problem);
    if (!audio) std::cerr << "gnorp: playing without sound: " << problem << '\n';

    RuntimeRelease release;
    World world(options, RunKind::Desktop, sink, audio);
    platform::Runtime& runtime = world.runtime();
    platform::Stage& stage = runtime.stage();
    // Every other sound is made in the background from here, so a level's sounds are ready when it starts.
    if (audio) audio->prepareAhead(runtime.assets());

    // A link the game opens shows its panel once the game's handler is over (as the device leaves the app
    // after the call returns).
    std::string openedLink;
    runtime.setUrlOpener([&openedLink](const std::string& url) { openedLink = url; });

    psdl::ScoreBook scores(world.storeDirectory() / psdl::ScoreBook::kFileName);
    scores.load(problem);
    if (!problem.empty()) std::cerr << "gnorp: leaderboard reset: " << problem << '\n';
    std::size_t scoresSeen = 0;
    const std::string player = psdl::desktopPlayerName();

    const SDL_Rect place = initialWindow(stage.stageWidth(), stage.stageHeight());
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow("gnorp", place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE), SDL_DestroyWindow);
    if (!window) throw RunError(std::string("cannot open a window: ") + SDL_GetError(), kExitFailure);

    psdl::FontLibrary fonts;
    fonts.setDeviceLanguage(runtime.device().language);
    WindowCanvas canvas(window.get(), fonts);
    psdl::ShownFrame shown;
    psdl::DesktopInput input(runtime);
    psdl::FramePacer pacer;
    psdl::Fullscreen fullscreen(window.get());

    std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW),
                                                                 SDL_FreeCursor);
    std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND),
                                                                SDL_FreeCursor);
    SDL_Cursor* cursor = nullptr;

    auto windowViewport = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        return psdl::Viewport::fit(w, h, stage.stageWidth(), stage.stageHeight(), stage.scaleMode);
    };
    auto overlays = [&] {
        psdl::Overlays o = psdl::Overlays::from(runtime, scores.scores());
        o.player = player;
        o.link = input.link();
        return o;
    };
    const bool reportStartup = std::getenv("GNORP_REPORT_STARTUP") != nullptr;
    bool firstFrame = true;

    bool running = true;
    Uint64 last = SDL_GetPerformanceCounter();
    const double counterMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    while (running) {
        SDL_Event event;
        const int waitMs = static_cast<int>(pacer.msUntilNextTick(stage.frameRate));
        bool have = SDL_WaitEventTimeout(&event, std::max(1, waitMs)) != 0;
        while (have) {
            switch (input.handle(event, windowViewport(), overlays())) {
            case psdl::DesktopInput::Action::Quit:
                running = false;
                break;
            case psdl::DesktopInput::Action::ToggleFullscreen:
                fullscreen.toggle();
                break;
            case psdl::DesktopInput::Action::LeaveFullscreen:
                fullscreen.leave();
                break;
            case psdl::DesktopInput::Action::OpenLink:
                if (SDL_OpenURL(input.link().c_str()) != 0) {
                    std::cerr << "gnorp: cannot open " << input.link() << ": " << SDL_GetError() << '\n';
                }
                break;
            case psdl::DesktopInput::Action::Resized:
            case psdl::DesktopInput::Action::Redraw:
            case psdl::DesktopInput::Action::None:
                break;
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) shown.forget();
            if (event.type == SDL_MOUSEMOTION) {
                const platform::Point p = windowViewport().toStage(event.motion.x, event.motion.y);
                SDL_Cursor* want = input.overButton(p.x, p.y) ? hand.get() : arrow.get();
                if (want != cursor) SDL_SetCursor(cursor = want);
            }
            have = SDL_PollEvent(&event) != 0;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const auto step = pacer.advance(static_cast<double>(now - last) * counterMs, stage.frameRate);
        last = now;
        for (int i = 0; i < step.ticks; ++i) runtime.tick();
        if (step.idleMs > 0) runtime.idle(step.idleMs);
        if (!openedLink.empty()) {
            input.showLink(std::move(openedLink));
            openedLink.clear();
        }

        const auto& submitted = runtime.gameCenter().submitted;
        if (submitted.size() > scoresSeen) {
            if (!scores.add({submitted.begin() + static_cast<std::ptrdiff_t>(scoresSeen), submitted.end()}, problem)) {
                std::cerr << "gnorp: " << problem << '\n';
            }
            scoresSeen = submitted.size();
        }

        // Drawn and presented only when the picture changes: a window at rest costs its ticks and one
        // comparison of the draw list.
        bool renewed = false;
        SDL_Surface* surface = canvas.surface(renewed);
        if (!surface) continue;   // minimised, or SDL lost the surface: nothing to draw on until it is back
        if (renewed) shown.forget();
        const psdl::Overlays shownOverlays = overlays();
        if (shown.changed(platform::collectDrawList(stage), shownOverlays, surface->w, surface->h)) {
            canvas.present(shown.items(),
                           psdl::Viewport::fit(surface->w, surface->h, stage.stageWidth(), stage.stageHeight(),
                                               stage.scaleMode),
                           shownOverlays);
            if (firstFrame && reportStartup) {
                // Wall time from the start of runDesktop, and the processor time the program used so far
                // (which leaves out waiting for the display and the sound server on a busy machine).
                std::cerr << "gnorp: first frame after "
                          << static_cast<double>(SDL_GetPerformanceCounter() - launched) * counterMs << " ms ("
                          << 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC << " ms of processor time)\n";
            }
            firstFrame = false;
        }
    }

    return kExitOk;
}

} // namespace gnorp
