#pragma once
// The mini-games screen as the document object reaches it, without knowing its class: the class registers a
// factory here (GNORP_MINIGAMES_SCREEN in its .cpp), the shell constructs it on its first layer, listens to
// END_MINIGAME and SAVING_FUNCTION on the object and calls DESTROY before dropping it.
#include "platform/Platform.h"

#include <functional>
#include <memory>

struct MiniGamesScreen {
    std::shared_ptr<platform::EventDispatcher> screen;   // the object the screen's events are dispatched on
    std::function<void()> DESTROY;
    explicit operator bool() const { return screen != nullptr; }
};

using MiniGamesFactory = std::function<MiniGamesScreen(platform::DisplayObjectContainer* container)>;

// Returns true so it can initialise a static. A later registration replaces the earlier one; an empty
// factory takes the screen away again (tests).
bool registerMiniGames(MiniGamesFactory factory);
// The registered factory; empty when the build has no mini-games screen.
const MiniGamesFactory& miniGamesFactory();
// Constructs the screen on container; an empty handle when no screen is registered.
MiniGamesScreen createMiniGames(platform::DisplayObjectContainer* container);

// At namespace scope at the bottom of the screen's .cpp:  GNORP_MINIGAMES_SCREEN(MiniGames);
// The class is constructed with the container and has a DESTROY() member.
#define GNORP_MINIGAMES_SCREEN(Class)                                                                 \
    [[maybe_unused]] static const bool gnorp_minigames_screen_##Class = ::registerMiniGames(          \
        [](::platform::DisplayObjectContainer* container) {                                           \
            auto screen = std::make_shared<Class>(container);                                         \
            return ::MiniGamesScreen{screen, [screen] { screen->DESTROY(); }};                        \
        })
