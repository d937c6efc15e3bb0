#pragma once
// The game's one event type: screens, levels and mini-games report to their owner by dispatching it on
// themselves. It carries nothing but its type.
#include "platform/Platform.h"

#include <memory>
#include <string>

class AllEvents : public platform::Event {
public:
    static constexpr const char* START_HINT = "StartHint";
    static constexpr const char* TAKE_KEY = "TakeKey";
    static constexpr const char* WIN = "Win";
    static constexpr const char* LOOSE = "Loose";
    static constexpr const char* RESTART_LEVEL = "RestartLevel";
    static constexpr const char* GO_TO_MENU = "GoTomenu";
    static constexpr const char* NEXT_LEVEL = "NextLevel";
    static constexpr const char* VYBOR_UROVNIA = "VyborUrovnia";
    static constexpr const char* CLEAR = "Clear";
    static constexpr const char* MOREGAMES = "MoreGames";
    static constexpr const char* START_NEW_AFTER_END = "StartNewAfterEnd";
    static constexpr const char* SAVING_FUNCTION = "SavingFunction";
    static constexpr const char* END_MINIGAME = "EndMiniGame";
    static constexpr const char* MINI_GAME_VYBRAN = "MiniGameVybran";
    static constexpr const char* CLOSE_MINIGAME = "CloseMiniGame";
    static constexpr const char* SAVE_GNORPARES = "SaveGnorpars";
    static constexpr const char* CHANGE_GNORPARS = "ChangeGnorpars";

    explicit AllEvents(std::string type, bool bubbles = false, bool cancelable = false);

    std::unique_ptr<platform::Event> clone() const override;
    std::string toString() const override;
    // Every dispatch of a game event goes to the trace as {"ev": type, "from": sender class}.
    bool traced() const override { return true; }
};
