#include "shell/MiniGamesRegistry.h"

namespace {
// Function-local so a registration from a static initialiser of any translation unit finds it constructed.
MiniGamesFactory& registered()
{
    static MiniGamesFactory factory;
    return factory;
}
} // namespace

bool registerMiniGames(MiniGamesFactory factory)
{
    registered() = std::move(factory);
    return true;
}

const MiniGamesFactory& miniGamesFactory() { return registered(); }

MiniGamesScreen createMiniGames(platform::DisplayObjectContainer* container)
{
    if (!registered()) return {};
    return registered()(container);
}
