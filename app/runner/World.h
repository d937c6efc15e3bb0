#pragma once
// The world of one run, set up the same way for the desktop window and for scripted runs.
#include "app/runner/Exit.h"
#include "app/runner/Options.h"
#include "platform/SharedObject.h"
#include "platform/Trace.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {
class AssetLibrary;
class AudioBackend;
class DisplayObject;
class Runtime;
namespace files {
class ExclusiveLock;
}
} // namespace platform

namespace gnorp {

enum class RunKind { Scripted, Desktop };

// One run's world. Construction, in this order: chooses the store directory (creating a temporary one when
// the options name none and the run is scripted) and takes its lock, so one game at a time uses a store
// (RunError, exit 1, when another holds it); resets the runtime with the asset library found by
// AssetLibrary::locate() and the device settings of the options; seeds random; sets the store directory;
// installs the trace sink;
// resets the game's statics; builds the document (the game's, or the demo scene until the game registers
// one) and adds it to the stage; starts the play position when asked. Throws RunError (asset errors: exit 1;
// a position the game cannot start: exit 64). Destruction removes a temporary store directory.
// `audio`, when given, is attached right after the reset, before the game builds anything, so the sounds the
// game starts while it sets up (the menu theme, a position's music) play on it from their first frame.
class World {
public:
    // `assets`, when given, hands over the library of AssetLibrary::locate() in place of reading the folder
    // (the window starts reading it on a thread of its own before it opens the display). It is called where
    // the folder would be read, after the store is set up, and what it throws is reported as the reading would be.
    using AssetSource = std::function<platform::AssetLibrary()>;
    World(const Options& options, RunKind kind, platform::Trace::Sink sink = {},
          std::shared_ptr<platform::AudioBackend> audio = {}, AssetSource assets = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    platform::Runtime& runtime();
    const std::shared_ptr<platform::DisplayObject>& document() const { return document_; }
    const std::filesystem::path& storeDirectory() const { return storeDir_; }
    // ReadOnly when this user cannot write the store directory: the run plays without saving.
    platform::StoreAccess storeAccess() const { return storeAccess_; }
    bool usesDemo() const { return demo_; }
    std::uint64_t seed() const { return seed_; }

    // The demo scene's state when it runs; else the game's global state ({} until the game registers a state
    // hook).
    platform::TraceObject state() const;

private:
    // Copies the regular files of `from` into the store directory (--store-from).
    void copySavedProgress(const std::filesystem::path& from, RunKind kind) const;
    void release();
    void dropStore();   // lets the store's lock go and removes a temporary store

    std::shared_ptr<platform::DisplayObject> document_;
    std::filesystem::path storeDir_;
    std::unique_ptr<platform::files::ExclusiveLock> storeLock_;   // held for the world's life
    platform::StoreAccess storeAccess_ = platform::StoreAccess::ReadWrite;
    bool temporaryStore_ = false;
    bool demo_ = false;
    std::uint64_t seed_ = 1;
};

} // namespace gnorp
