#pragma once
// The runtime: one per process (tests reset it). Owns the stage, the asset library, the virtual clock, the
// tick, input dispatch and drags, timers, the random source, the trace, the store directory, the audio
// backend and the settings of the device and its extensions.
#include "platform/Assets.h"
#include "platform/DeviceSettings.h"
#include "platform/Extensions.h"
#include "platform/SharedObject.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/Trace.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace platform {

// What became of the saves so far: how many flushes ran, and whether the last one failed and why. Front ends
// read it to tell the player when progress cannot be saved.
struct SaveReport {
    std::uint64_t flushes = 0;   // writes tried, retries included
    bool failed = false;
    std::string file;      // the store file of the last flush ("pelk8.json")
    std::string problem;   // why the last flush failed; empty when it succeeded
    int error = 0;         // errno of the step that failed; 0 when it succeeded or failed for another reason
};


// What the runtime needs from a machine beyond audio: where URLs go. Rendering and input live in the
// front ends, which read the display list and call the input functions below.
using UrlOpener = std::function<void(const std::string& url)>;

class Runtime {
public:
    // The current runtime. Created on first use with an empty asset library and no store directory.
    static Runtime& get();
    // Replaces the current runtime by a fresh one: new stage, clock 0, tick 0, no listeners, no timers, no
    // drag, extension state cleared, the sound mixer at volume 1. Used at start-up and between tests.
    static Runtime& reset(AssetLibrary assets = {}, DeviceSettings device = {});

    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    const AssetLibrary& assets() const { return assets_; }
    AssetLibrary& mutableAssets() { return assets_; }
    DeviceSettings& device() { return device_; }
    Trace& trace() { return trace_; }

    // ---- time -------------------------------------------------------------------------------------
    std::uint64_t ticks() const { return ticks_; }
    double nowMs() const { return nowMs_; }
    // One tick, in this order: (a) every playing clip reachable from the stage advances one frame, in
    // display order (parents before children, bottom to top), running entered frames' scripts; (b)
    // ENTER_FRAME goes to every registration live at the broadcast's start, in global registration order,
    // skipping those removed before their turn; (c) timers due at the tick's time run. The clock first
    // advances by 1000 / frameRate ms. Does nothing while stage().frameRate is 0. A tick started from a
    // handler of a running tick throws std::logic_error (a program error, not caught by the runtime).
    void tick();
    // Time that passes without ticks (frame rate 0): the clock advances and due timers run.
    void idle(double ms);

    // ---- input, in stage coordinates -------------------------------------------------------------------
    // The topmost visible object whose own rectangle takes presses and contains the point (children above
    // their parent, later siblings above earlier ones); invisible ancestors hide their subtree. Null for none.
    DisplayObject* hitTarget(double x, double y) const;
    // Each updates the pointer, moves a dragged object first, then dispatches the mouse event on the hit
    // target (target phase, then bubbling to the stage). With no hit target the stage receives it.
    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseUp(double x, double y);
    Point pointer() const { return pointer_; }
    DisplayObject* dragTarget() const;

    // Dispatched on the stage.
    void activate();
    void deactivate();

    // ---- services ----------------------------------------------------------------------------------
    double random();                          // uniform in [0, 1)
    void seed(std::uint64_t seed);
    unsigned setTimeout(std::function<void()> fn, double ms);
    std::size_t pendingTimers() const;

    void setStoreDirectory(std::filesystem::path dir, StoreAccess access = StoreAccess::ReadWrite)
    {
        storeDir_ = std::move(dir);
        storeAccess_ = access;
    }
    const std::filesystem::path& storeDirectory() const { return storeDir_; }
    StoreAccess storeAccess() const { return storeAccess_; }
    // Updated by every write of a SharedObject (its flushes and their retries).
    SaveReport& saves() { return saves_; }

    void setAudioBackend(std::shared_ptr<AudioBackend> audio);   // default: the headless backend
    AudioBackend& audio() { return *audio_; }
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    void openUrl(const std::string& url);

    Admob& admob() { return admob_; }
    GameCenterState& gameCenter() { return gameCenter_; }
    SoundSystem& sound() { return *sound_; }

    // ---- used by the platform itself ------------------------------------------------------------------
    struct Impl;
    Impl& impl() { return *impl_; }

    ~Runtime();

private:
    Runtime();
    std::shared_ptr<Stage> stage_;
    AssetLibrary assets_;
    DeviceSettings device_;
    Trace trace_;
    std::uint64_t ticks_ = 0;
    double nowMs_ = 0;
    double clockRate_ = 0;             // the frame rate of the ticks counted since clockEpochMs_
    double clockEpochMs_ = 0;
    std::uint64_t ticksSinceEpoch_ = 0;
    Point pointer_;
    std::filesystem::path storeDir_;
    StoreAccess storeAccess_ = StoreAccess::ReadWrite;
    SaveReport saves_;
    std::shared_ptr<AudioBackend> audio_;
    UrlOpener urlOpener_;
    Admob admob_;
    GameCenterState gameCenter_;
    std::unique_ptr<SoundSystem> sound_;   // constructed with SoundSystem's default constructor
    std::unique_ptr<Impl> impl_;   // ENTER_FRAME registry, timers, drag, random state, loaded stores
};

} // namespace platform
