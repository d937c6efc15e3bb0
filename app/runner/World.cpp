#include "app/runner/World.h"

#include "app/runner/StoreDirectory.h"
#include "platform/Runtime.h"

#include "app/demo/Demo.h"
#include "platform/Document.h"
#include "platform/FrameName.h"
#include "platform/SafeFile.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include <iostream>

#include <pwd.h>
#include <unistd.h>

namespace gnorp {
namespace {

std::filesystem::path makeTemporaryStore()
{
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "gnorp-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw RunError("cannot create a temporary store directory in " + base.string(), kExitFailure);
    }
    return pattern;
}

constexpr const char* kDefaultStore = "the default store";

} // namespace

StoreChoice playerStoreDirectory(const EnvLookup& env, const std::optional<std::string>& accountHome)
{
    namespace fs = std::filesystem;
    if (auto dir = env("GNORP_STORE"); dir && !dir->empty()) return {*dir, "GNORP_STORE", {}};
    // The base directory rules: a relative XDG_DATA_HOME is invalid and ignored, as an unset one.
    if (auto data = env("XDG_DATA_HOME"); data && fs::path(*data).is_absolute()) {
        return {fs::path(*data) / "gnorp", "XDG_DATA_HOME", {}};
    }
    if (auto home = env("HOME"); home && fs::path(*home).is_absolute()) {
        return {fs::path(*home) / ".local" / "share" / "gnorp", kDefaultStore, {}};
    }
    if (accountHome && fs::path(*accountHome).is_absolute()) {
        const fs::path dir = fs::path(*accountHome) / ".local" / "share" / "gnorp";
        return {dir, kDefaultStore,
                "HOME is not set to an absolute path; saving in " + dir.string() + " (the account's home)"};
    }
    throw RunError("no place to save progress: HOME is not set to an absolute path and the account has no home "
                   "directory; set GNORP_STORE or XDG_DATA_HOME, or give --store DIR",
                   kExitFailure);
}

StoreChoice playerStoreDirectory()
{
    const EnvLookup env = [](const char* name) -> std::optional<std::string> {
        if (const char* v = std::getenv(name)) return std::string(v);
        return std::nullopt;
    };
    std::optional<std::string> accountHome;
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) {
        accountHome = found->pw_dir;
    }
    return playerStoreDirectory(env, accountHome);
}

namespace {
// Every class the game registers and every frame it names must match the library it runs on: a mistyped
// name or a stop frame the symbol lacks would otherwise only show as a clip that loops, a frame name as an
// error when a player reaches it.
void checkGameAgainstLibrary(const platform::AssetLibrary& assets)
{
    auto problems = platform::SymbolClasses::problems(assets);
    for (auto& p : platform::FrameName::problems(assets)) problems.push_back(std::move(p));
    if (problems.empty()) return;
    std::string message = problems.front();
    for (std::size_t i = 1; i < problems.size(); ++i) message += "; " + problems[i];
    throw platform::AssetError(message);
}
} // namespace

void World::copySavedProgress(const std::filesystem::path& from, RunKind kind) const
{
    // A player's own store is never overwritten from elsewhere.
    if (kind != RunKind::Scripted) throw RunError("--store-from: only scripted runs start from a copied store", kExitUsage);
    std::error_code ec;
    if (!std::filesystem::is_directory(from, ec)) {
        throw RunError("--store-from: " + from.string() + " is not a directory", kExitFailure);
    }
    // Saved progress already in the store is never replaced: a copy over it would lose it without a backup.
    for (const auto& entry : std::filesystem::directory_iterator(storeDir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".json") || name.ends_with(".json.bak")) {
            throw RunError("--store-from: the store " + storeDir_.string() + " already holds saved progress (" + name +
                               "); start from copied progress in an empty or new store",
                           kExitFailure);
        }
    }
    if (ec) throw RunError("--store-from: cannot list the store " + storeDir_.string() + ": " + ec.message(), kExitFailure);
    // The files to copy, all looked at before any is copied: a link anywhere refuses the whole copy.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        const auto type = entry.symlink_status(ec).type();
        if (ec) break;
        if (type == std::filesystem::file_type::symlink) {
            throw RunError("--store-from: " + entry.path().string() +
                               " is a symbolic link; only the regular files of the folder are copied",
                           kExitFailure);
        }
        if (type == std::filesystem::file_type::regular) files.push_back(entry.path());
    }
    if (ec) throw RunError("--store-from: cannot copy " + from.string() + ": " + ec.message(), kExitFailure);
    // Through the store's own file layer: no link followed, nothing but regular files read, nothing larger
    // than a store file may be.
    try {
        for (const auto& file : files) {
            platform::files::writeRegular(storeDir_ / file.filename(),
                                          platform::files::readRegular(file, platform::store::kMaxFileBytes),
                                          platform::files::Access::Private, platform::files::Durable::No);
        }
    } catch (const platform::files::FileError& e) {
        throw RunError(std::string("--store-from: cannot copy ") + e.what(), kExitFailure);
    }
}

World::World(const Options& options, RunKind kind, platform::Trace::Sink sink,
             std::shared_ptr<platform::AudioBackend> audio, AssetSource loaded)
{
    auto& hooks = platform::documentHooks();
    const bool useDemo = options.demo || !hooks.createDocument;
    if (options.position && (useDemo || !hooks.startPosition)) {
        throw RunError(useDemo ? "--position: the demo scene has no play positions"
                               : "--position: this build's game cannot start a play position",
                       kExitUsage);
    }

    // Every message about the store names where it came from: the option, a variable, or the default.
    std::string origin = "--store";
    if (options.store) {
        storeDir_ = *options.store;
    } else if (kind == RunKind::Scripted) {
        storeDir_ = makeTemporaryStore();
        temporaryStore_ = true;
        origin = "the temporary store";
    } else {
        const StoreChoice choice = playerStoreDirectory();
        storeDir_ = choice.dir;
        origin = choice.origin;
        if (!choice.note.empty()) std::cerr << "gnorp: " << choice.note << '\n';
    }
    // Saves are the player's own: a directory made for them is readable by the user only.
    try {
        platform::files::createPrivateDirectories(storeDir_);
    } catch (const platform::files::FileError& e) {
        throw RunError(origin + ": cannot use " + storeDir_.string() + " as the store directory: " + e.what(),
                       kExitFailure);
    }
    // A store this user cannot write (a read-only file system, someone else's folder) is played from without
    // saving: its progress can be looked at, and nothing is written that could clash with its owner's game.
    if (!platform::files::canCreateIn(storeDir_)) {
        storeAccess_ = platform::StoreAccess::ReadOnly;
        std::cerr << "gnorp: the store " << storeDir_.string() << " (" << origin
                  << ") is read-only: playing without saving; progress will not be kept\n";
    }
    // One game at a time per store: two would each save over the other's progress. (A temporary store is
    // this run's alone.)
    try {
        if (!temporaryStore_ && storeAccess_ == platform::StoreAccess::ReadWrite) {
            storeLock_ = std::make_unique<platform::files::ExclusiveLock>(storeDir_ / platform::store::kLockFile);
        }
    } catch (const platform::files::FileError& e) {
        dropStore();
        if (e.code() == EWOULDBLOCK) {
            throw RunError("the store " + storeDir_.string() + " (" + origin +
                               ") is in use by another running gnorp; one game at a time can use a store (close "
                               "the other, or give this one another --store DIR)",
                           kExitFailure);
        }
        throw RunError(origin + ": cannot lock " + storeDir_.string() + ": " + e.what(), kExitFailure);
    }
    if (storeLock_) platform::store::removeLeftovers(storeDir_);

    platform::AssetLibrary assets;
    const auto assetDir = platform::AssetLibrary::locate();
    try {
        assets = loaded ? loaded() : platform::AssetLibrary::loadDirectory(assetDir);
        checkGameAgainstLibrary(assets);
    } catch (const platform::AssetError& e) {
        dropStore();
        throw RunError(std::string("assets: ") + e.what(), kExitFailure);
    }

    platform::DeviceSettings device;
    device.language = options.lang.value_or(device.language);
    device.screenResolutionX = options.screenWidth.value_or(device.screenResolutionX);
    device.os = options.os;
    device.installedSchemes = options.installed;
    auto& runtime = platform::Runtime::reset(std::move(assets), std::move(device));
    if (audio) runtime.setAudioBackend(std::move(audio));

    if (options.seed) {
        seed_ = *options.seed;
    } else if (kind == RunKind::Desktop) {
        seed_ = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    runtime.seed(seed_);

    runtime.setStoreDirectory(storeDir_, storeAccess_);
    runtime.trace().setSink(std::move(sink));

    try {
        if (options.storeFrom) copySavedProgress(*options.storeFrom, kind);
        if (hooks.resetGameState) hooks.resetGameState();
        if (options.langChosen && hooks.chooseLanguage) hooks.chooseLanguage(*options.lang);
        if (useDemo) {
            document_ = demo::createScene();
            demo_ = true;
        } else {
            document_ = hooks.createDocument();
        }
        if (!document_) {
            throw RunError("the game made no document (and there is no demo scene in " + assetDir.string() + ")",
                           kExitFailure);
        }
        runtime.stage().addChild(document_);
        if (options.position) {
            // The game refuses a number that is not one of its play positions.
            try {
                hooks.startPosition(*options.position);
            } catch (const std::invalid_argument& e) {
                throw RunError(e.what(), kExitUsage);
            }
        }
    } catch (...) {
        release();
        throw;
    }
}

platform::Runtime& World::runtime()
{
    return platform::Runtime::get();
}

World::~World()
{
    release();
}

void World::release()
{
    // The sink may point at a stream that dies with the caller; the next run resets the runtime anyway.
    platform::Runtime::get().trace().setSink({});
    dropStore();
}

void World::dropStore()
{
    storeLock_.reset();
    if (temporaryStore_) {
        std::error_code ec;
        std::filesystem::remove_all(storeDir_, ec);
        temporaryStore_ = false;
    }
}

platform::TraceObject World::state() const
{
    if (demo_) return demo::state(*document_);
    auto& hooks = platform::documentHooks();
    if (hooks.state) return hooks.state();
    return platform::TraceObject::object();
}

} // namespace gnorp
