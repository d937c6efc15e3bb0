#pragma once
// Where a player's saved progress lives when the command line names no store.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gnorp {

// The default store directory of desktop runs: $GNORP_STORE, else $XDG_DATA_HOME/gnorp when it is absolute,
// else $HOME/.local/share/gnorp when HOME is absolute, else the account's home directory (from the user
// database) with a note saying so. Throws RunError (exit 1) when there is no home at all.
struct StoreChoice {
    std::filesystem::path dir;
    // Where the choice came from, as messages about the store name it: "GNORP_STORE", "XDG_DATA_HOME", "the
    // default store" (HOME, or the account's home).
    std::string origin;
    std::string note;   // said to the player when the directory is not where it usually is
};
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
StoreChoice playerStoreDirectory(const EnvLookup& env, const std::optional<std::string>& accountHome);
StoreChoice playerStoreDirectory();   // the process environment and the user database

} // namespace gnorp
