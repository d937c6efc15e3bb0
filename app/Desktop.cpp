// The desktop front end: a resizable window showing the stage, the mouse as touch, sound through
// SDL_mixer, frames at the stage's rate. Also installs the picture hook of scripted runs.
#include "app/Desktop.h"

#include "app/runner/World.h"
#include "platform/DrawList.h"
#include "platform/FrameDriver.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/DesktopExtensions.h"
#include "platform/backend/sdl/DesktopInput.h"
#include "platform/backend/sdl/Environment.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/Fullscreen.h"
#include "platform/backend/sdl/SceneRenderer.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/WindowPlace.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace gnorp {
namespace {

namespace psdl = platform::sdl;

psdl::SceneRenderer::Zones zonesOf(bool shown)
{
    return shown ? psdl::SceneRenderer::Zones::Outlined : psdl::SceneRenderer::Zones::Hidden;
}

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

// A message box runs its own loop, which never looks at the quit that SDL makes of SIGINT and SIGTERM: while
// it is up those signals end the program as they would any other (it is about to end anyway).
void showErrorBox(const std::string& message)
{
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "gnorp", message.c_str(), nullptr);
}

// The first window opens at the stage's size, or smaller on a screen that cannot hold it.
psdl::Area initialWindow(int stageW, int stageH)
{
    SDL_Rect usable{0, 0, stageW, stageH};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double fit = std::min({1.0, usable.w * 0.95 / stageW, usable.h * 0.9 / stageH});
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(stageW * fit),
            static_cast<int>(stageH * fit)};
}

std::vector<psdl::Area> usableDisplayAreas()
{
    std::vector<psdl::Area> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

// The smallest window: half the stage, where captions stay readable (less on a screen smaller than that).
constexpr int kMinWindowWidth = 512, kMinWindowHeight = 384;
// Pictures no symbol shows, named one a line at the start; past these, only how many more.
constexpr std::size_t kUnnamedPicturesSaid = 10;

// The window's picture: SDL's software renderer drawing straight into the window's own surface, presented by
// copying that surface to the screen. No OpenGL is loaded: where the only GL is a software one (Mesa's), a GL
// renderer costs more memory and start-up than the whole game and draws this flat look no faster. The
// surface is remade by SDL when the window's size changes; the renderer follows it, so the picture is
// always drawn for the size the window really has. A picture that moves a little is drawn and copied to the
// screen only where it changed.
class WindowCanvas : public platform::FrameRenderer {
public:
    using OverlaySource = std::function<psdl::Overlays()>;

    WindowCanvas(SDL_Window* window, psdl::FontLibrary& fonts, const platform::Stage& stage, OverlaySource overlays)
        : window_(window), fonts_(fonts), stage_(stage), overlaySource_(std::move(overlays))
    {
        // Without this SDL opens a hidden OpenGL window on Linux, only to ask the driver's vendor whether the
        // surface should be shown through GL; Mesa's software GL stays loaded afterwards (60 MB resident).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    void setZones(psdl::SceneRenderer::Zones zones)
    {
        zones_ = zones;
        if (scene_) scene_->setZones(zones);
        forget();   // the draw list is the same; the picture is not
    }
    // The window lost its contents: the next picture is drawn whole.
    void forget() { kept_ = false; }
    // Called after each picture drawn.
    void setOnDrawn(std::function<void()> onDrawn) { onDrawn_ = std::move(onDrawn); }

    Canvas canvas() override
    {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) return Canvas::Missing;   // minimised, or SDL lost the surface: nothing to draw on until it is back
        if (s != surface_ || s->w != width_ || s->h != height_ || !renderer_) {
            kept_ = false;
            scene_.reset();
            renderer_.reset(SDL_CreateSoftwareRenderer(s));
            if (!renderer_) return Canvas::Missing;
            scene_ = std::make_unique<psdl::SceneRenderer>(renderer_.get(), fonts_, s);
            scene_->setZones(zones_);
            surface_ = s;
            width_ = s->w;
            height_ = s->h;
        }
        overlays_ = overlaySource_();
        if (overlays_ != shownOverlays_) kept_ = false;
        return kept_ ? Canvas::Kept : Canvas::Lost;
    }

    void draw(const std::vector<platform::DrawItem>& items, const std::vector<platform::Rect>& changed) override
    {
        const psdl::Viewport viewport = this->viewport();
        if (changed.empty()) {
            scene_->render(items, viewport, overlays_);
            SDL_RenderPresent(renderer_.get());   // lands the batched drawing in the surface
            SDL_UpdateWindowSurface(window_);
        } else {
            const std::vector<SDL_Rect> areas = scene_->renderChanged(items, viewport, overlays_, changed);
            SDL_RenderPresent(renderer_.get());
            if (!areas.empty()) SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
        }
        shownOverlays_ = overlays_;
        kept_ = true;
        if (onDrawn_) onDrawn_();
    }

    bool looksSame(const platform::DrawItem& drawn, const platform::DrawItem& now) const override
    {
        return psdl::SceneRenderer::looksSame(drawn, now, viewport());
    }

    void prepare(const platform::AssetLibrary& assets, std::string_view symbol) override
    {
        if (scene_) scene_->prepare(assets, symbol);
    }

private:
    psdl::Viewport viewport() const
    {
        return psdl::Viewport::fitWindow(width_, height_, stage_.stageWidth(), stage_.stageHeight(), stage_.scaleMode);
    }

    SDL_Window* window_;
    psdl::FontLibrary& fonts_;
    const platform::Stage& stage_;
    OverlaySource overlaySource_;
    std::function<void()> onDrawn_;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<psdl::SceneRenderer> scene_;
    psdl::SceneRenderer::Zones zones_ = psdl::SceneRenderer::Zones::Hidden;
    psdl::Overlays overlays_, shownOverlays_;
    bool kept_ = false;   // the window shows the last picture drawn
};

// The pointer's shape: the hand over a control that answers a press, the arrow elsewhere.
class PointerShape {
public:
    explicit PointerShape(const psdl::DesktopInput& input) : input_(input) {}

    void update(const platform::Point& stagePoint)
    {
        SDL_Cursor* want = input_.overControl(stagePoint.x, stagePoint.y) ? hand_.get() : arrow_.get();
        if (want != cursor_) SDL_SetCursor(cursor_ = want);
    }

private:
    using Cursor = std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)>;
    const psdl::DesktopInput& input_;
    Cursor arrow_{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW), SDL_FreeCursor};
    Cursor hand_{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND), SDL_FreeCursor};
    SDL_Cursor* cursor_ = nullptr;
};

// The window's events as the game's input, and what the window does with the rest: its place, fullscreen,
// the outlines of tap zones, the browser, the pointer's shape.
class WindowInput : public platform::FrameInput {
public:
    struct Parts {
        SDL_Window* window;
        psdl::DesktopInput& input;
        psdl::Fullscreen& fullscreen;
        WindowCanvas& canvas;
        PointerShape& pointer;
        std::function<psdl::Viewport()> viewport;   // window coordinates to the stage
        std::function<psdl::Overlays()> overlays;
        std::function<void()> followWindow;        // the window moved or changed its size
    };
    WindowInput(Parts parts, bool zonesShown) : p_(std::move(parts)), zonesShown_(zonesShown)
    {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        waitsForEvents_ = driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
    }

    bool deliver(double waitMs) override
    {
        const int ms = std::max(1, static_cast<int>(waitMs));
        SDL_Event event;
        bool have = false;
        if (waitsForEvents_) {
            have = SDL_WaitEventTimeout(&event, ms) != 0;
        } else if (!(have = SDL_PollEvent(&event) != 0)) {
            // Other video drivers cannot wait for events: SDL's wait would poll them every millisecond, a
            // thousand wake-ups a second. The window sleeps to its next tick instead (a frame at most).
            SDL_Delay(static_cast<Uint32>(std::min(ms, kMaxSleepMs)));
            have = SDL_PollEvent(&event) != 0;
        }
        while (have && running_) {
            handle(event);
            have = SDL_PollEvent(&event) != 0;
        }
        return running_;
    }

private:
    void handle(const SDL_Event& event)
    {
        using Action = psdl::DesktopInput::Action;
        switch (p_.input.handle(event, p_.viewport(), p_.overlays())) {
        case Action::Quit:
            running_ = false;
            break;
        case Action::ToggleFullscreen:
            p_.fullscreen.toggle();
            break;
        case Action::LeaveFullscreen:
            p_.fullscreen.leave();
            break;
        case Action::ToggleZones:
            zonesShown_ = !zonesShown_;
            p_.canvas.setZones(zonesOf(zonesShown_));
            break;
        case Action::OpenLink:
            if (SDL_OpenURL(p_.input.link().c_str()) != 0) {
                std::cerr << "gnorp: cannot open " << p_.input.link() << ": " << SDL_GetError() << '\n';
            }
            break;
        case Action::Resized:
        case Action::Redraw:
        case Action::None:
            break;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) p_.canvas.forget();
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            p_.followWindow();
        }
        if (event.type == SDL_MOUSEMOTION) p_.pointer.update(p_.viewport().toStage(event.motion.x, event.motion.y));
    }

    static constexpr int kMaxSleepMs = 20;
    Parts p_;
    bool zonesShown_;
    bool waitsForEvents_ = false;   // the video driver wakes SDL's wait when an event comes
    bool running_ = true;
};

} // namespace

Screenshotter desktopScreenshotter()
{
    return [](const std::filesystem::path& file, const Options& options) {
        psdl::writeScreenshot(platform::Runtime::get(), file, zonesOf(options.showZones));
    };
}

StageDrawer desktopDrawer()
{
    return [](int width, int height, const Options& options) {
        platform::Runtime& runtime = platform::Runtime::get();
        static psdl::FontLibrary fonts;   // opening the font files is the slow part of a picture
        fonts.setDeviceLanguage(runtime.device().language);
        psdl::Image image = psdl::renderStage(runtime, width, height, fonts, zonesOf(options.showZones));
        return StagePicture{image.width, image.height, std::move(image.rgba)};
    };
}

int runDesktop(const Options& given)
{
    // Blocks of a megabyte and more (a scene's backdrop rasterised, a piece's samples) are mapped for themselves
    // and handed back when freed. The C library would otherwise raise that threshold to the largest block freed
    // so far, after which such rasters come from the threads' heaps, and what each heap grew to stays as the
    // window's memory: a play of positions 1-8 peaked 30-50 MB higher so, or with one heap for all threads
    // (whose lock also kept the asset library's readers waiting at the start). A figure's rasters and the copies
    // a frame makes of them stay in the heaps: mapped afresh on every frame, they cost a resting screen a
    // core's hundredth.
#ifdef __GLIBC__
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    const Uint64 launched = SDL_GetPerformanceCounter();
    const double agedBeforeLaunchMs = psdl::processAgeMs().value_or(0);
    // The asset library is read while the display and the sound device open; the world takes it where it
    // would read it, so a library that does not load stops the start there with the same message. (Where no
    // thread can be had, it is read then.)
    std::future<platform::AssetLibrary> assets =
        std::async(std::launch::async | std::launch::deferred,
                   [dir = platform::AssetLibrary::locate()] { return platform::AssetLibrary::loadDirectory(dir); });
    // So are the fonts: fontconfig reads its configuration and caches.
    std::future<std::unique_ptr<psdl::FontLibrary>> fontsFound =
        std::async(std::launch::async | std::launch::deferred, [] { return std::make_unique<psdl::FontLibrary>(); });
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
    // A player who started the game from a menu sees no stderr: a world that cannot be made (the store in use
    // by another window, assets that do not load) is also said in a message box, after stderr has it.
    std::unique_ptr<World> made;
    try {
        made = std::make_unique<World>(options, RunKind::Desktop, sink, audio, [&assets] { return assets.get(); });
    } catch (const RunError& e) {
        std::cerr << "gnorp: " << e.what() << std::endl;
        showErrorBox(e.what());
        return e.exitCode;
    }
    World& world = *made;
    platform::Runtime& runtime = world.runtime();
    // Pictures no symbol shows are art left behind by a change of the library: said for whoever changed it.
    const std::vector<std::string> unnamed = runtime.assets().unnamedPictures();
    for (std::size_t i = 0; i < unnamed.size() && i < kUnnamedPicturesSaid; ++i) {
        std::cerr << "gnorp: warning: no symbol shows the picture " << unnamed[i] << " of "
                  << runtime.assets().directory().string() << '\n';
    }
    if (unnamed.size() > kUnnamedPicturesSaid) {
        std::cerr << "gnorp: warning: and " << unnamed.size() - kUnnamedPicturesSaid << " more pictures no symbol shows\n";
    }
    platform::Stage& stage = runtime.stage();

    psdl::DesktopInput input(runtime);
    psdl::DesktopExtensions extensions(runtime, input, world.storeDirectory(), std::cerr);

    // Size, place and fullscreen as the player left them, where they still fit the displays.
    const psdl::WindowPlaceFile placeFile(world.storeDirectory() / psdl::WindowPlaceFile::kFileName);
    const std::optional<psdl::WindowPlace> kept = placeFile.load(problem);
    if (!problem.empty()) std::cerr << "gnorp: window place not used: " << problem << '\n';
    const psdl::Area first = initialWindow(stage.stageWidth(), stage.stageHeight());
    const int minW = std::min(kMinWindowWidth, first.w), minH = std::min(kMinWindowHeight, first.h);
    const psdl::Area place = psdl::placeToOpen(kept, usableDisplayAreas(), first, minW, minH);
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow("gnorp", place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE), SDL_DestroyWindow);
    if (!window) throw RunError(std::string("cannot open a window: ") + SDL_GetError(), kExitFailure);
    SDL_SetWindowMinimumSize(window.get(), minW, minH);

    const std::unique_ptr<psdl::FontLibrary> fonts = fontsFound.get();
    fonts->setDeviceLanguage(runtime.device().language);
    WindowCanvas canvas(window.get(), *fonts, stage, [&extensions] { return extensions.overlays(); });
    canvas.setZones(zonesOf(options.showZones));
    psdl::Fullscreen fullscreen(window.get());
    // The window's own place, followed while it is not fullscreen, is what the next start opens at.
    psdl::WindowPlace leftAt;
    auto followWindow = [&] {
        if (fullscreen.on()) return;
        psdl::Area& a = leftAt.windowed;
        SDL_GetWindowPosition(window.get(), &a.x, &a.y);
        SDL_GetWindowSize(window.get(), &a.w, &a.h);
    };
    followWindow();
    if (kept && kept->fullscreen) fullscreen.enter();

    auto windowViewport = [&] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        return psdl::Viewport::fitWindow(w, h, stage.stageWidth(), stage.stageHeight(), stage.scaleMode);
    };
    PointerShape pointer(input);
    WindowInput windowInput({window.get(), input, fullscreen, canvas, pointer, windowViewport,
                             [&extensions] { return extensions.overlays(); }, followWindow},
                            options.showZones);

    const double counterMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const bool reportStartup = std::getenv("GNORP_REPORT_STARTUP") != nullptr;
    bool firstPicture = true;
    canvas.setOnDrawn([&] {
        // Every other sound is made in the background from the first picture on, so a level's sounds are
        // ready when it starts; before it, the worker would take a core and the heap from the first screen.
        if (firstPicture && audio) audio->prepareAhead(runtime.assets());
        if (firstPicture && reportStartup) {
            // Wall time from the start of the process (the loading of the program and its libraries
            // included), and the processor time the program used so far (which leaves out waiting for
            // the display and the sound server on a busy machine).
            std::cerr << "gnorp: first frame after "
                      << agedBeforeLaunchMs + static_cast<double>(SDL_GetPerformanceCounter() - launched) * counterMs
                      << " ms (" << 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC
                      << " ms of processor time)\n";
        }
        firstPicture = false;
        // A screen that changes under a still pointer changes its shape too.
        int mx = 0, my = 0;
        if (SDL_GetMouseFocus() == window.get()) {
            SDL_GetMouseState(&mx, &my);
            pointer.update(windowViewport().toStage(mx, my));
        }
    });

    platform::RealTimePace pace([counterMs] { return static_cast<double>(SDL_GetPerformanceCounter()) * counterMs; });
    platform::FrameDriver driver(runtime, pace, windowInput, &canvas);
    driver.setAfterTicks([&extensions] { extensions.update(); });
    driver.run();
    extensions.close();

    // A read-only store keeps nothing of this run, the window's place included.
    if (world.storeAccess() == platform::StoreAccess::ReadOnly) return kExitOk;
    leftAt.fullscreen = fullscreen.on();
    if (!placeFile.save(leftAt, problem)) std::cerr << "gnorp: window place not kept: " << problem << '\n';
    return kExitOk;
}

} // namespace gnorp
