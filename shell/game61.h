#pragma once
// The document object: created once when the app starts and alive until it ends. It opens the saved
// progress, owns the three display layers, handles activation, writes the save array and moves between the
// top-level screens (the main menu, the levels, the mini-games screen).
#include "platform/Platform.h"
#include "shell/MiniGamesRegistry.h"
#include "shell/SaveArray.h"

#include <memory>
#include <optional>
#include <string>

class MainMenu;
class AllLevels;
class NadpisiNaUrovne;
class PromezMenu;

class game61 : public platform::MovieClip {
public:
    // The start-up sequence: store, stage, layers, saved progress, activation handlers, banner, URL probe,
    // Game Center, main menu.
    game61();
    ~game61() override;

    // ---- start-up, activation and saved progress ------------------------------------------------------
    // Writes the whole save array into the store and flushes it.
    void SOHRANENIE();
    void SAVING(platform::Event& e);
    void deactivateAll(platform::Event& e);
    void activateALL(platform::Event& e);
    // Shows the main screen (first call, or no current position) or the level select at the current
    // position's page, and listens to the menu.
    void Menu();
    void ClearData(platform::Event& e);
    void clickMORE(platform::Event& e);

    // ---- the level road ---------------------------------------------------------------------------------
    void VyborUrovnia(platform::Event& e);
    void MINIGAME_VYBRAN(platform::Event& e);
    void UDALENIE_MENU();
    void START_LEVEL();
    void renderTime(platform::Event& e);
    void clickerCount(platform::MouseEvent& e);
    void startHint(platform::Event& e);
    void takeKey(platform::Event& e);
    void winLevel(platform::Event& e);
    void looseLevel(platform::Event& e);
    void startPromez(bool win);
    void nextInProm(platform::Event& e);
    void restInProm(platform::Event& e);
    void gotoMenu(platform::Event& e);
    void newAfterPromez(platform::Event& e);
    void PEREHOD();
    void restartingAll(platform::Event& e);
    void OCHISTKA();
    void fromPromToMini(platform::Event& e);
    void Final_to_Minigame(platform::Event& e);
    void START_MINIGAME();
    void fromMiniToMain(platform::Event& e);
    // Starts play position n as if it had been chosen in the level select (the runner's --position).
    void startPosition(int n);

    // ---- the progress-reset dialog ------------------------------------------------------------------------
    void OBNULENIE_SCREEN(int n);
    void clickYES(platform::MouseEvent& e);
    void clickNO(platform::MouseEvent& e);
    void renderNagaEnd(platform::Event& e);
    void DEL_NAGA();

    std::shared_ptr<MainMenu> _MainMenu;
    std::shared_ptr<platform::SharedObject> polschetchik;
    std::shared_ptr<platform::Sprite> _camera;
    std::shared_ptr<platform::Sprite> _camera2;
    std::shared_ptr<platform::Sprite> _camera3;
    platform::Value::Array _info;
    bool _main_BOO_for_submit = false;
    // The global transform applied on activation and deactivation; one for the whole class.
    static platform::SoundTransform _MELTF;
    // The interface language the player named for this run (the host's --lang); it wins over the one saved
    // with the progress, and the next save keeps it. Empty: the saved one, or the device's on a first run.
    static std::optional<std::string> chosenLanguage;

    // The current level; null when the position's class is not in this build (the overlay still shows, so
    // the player can leave).
    std::shared_ptr<AllLevels> _LEVEL;
    std::shared_ptr<NadpisiNaUrovne> _gameMenu;
    std::shared_ptr<PromezMenu> _promezMenu;
    // The mini-games screen while it is open; empty otherwise.
    MiniGamesScreen _MiniGame;

    // The progress-reset dialog while it is open or closing; null otherwise.
    std::shared_ptr<platform::MovieClip> NAGA;
    int naga_int = 0;

private:
    enum class Listen { On, Off };
    // The six events of the intermission that the road answers.
    void listenToIntermission(Listen how);
    bool intermissionShowing() const;
    // Leaving a level for the menu or the mini-games: its end events and the overlay's menu and hint buttons
    // no longer reach the road.
    void stopListeningToPlay();
    // Time and taps are counted only while an unscored position is played.
    void stopCounting();
    void removeDialogButtons();

    savearray::Codec saveCodec_;
    // The stage the activation handlers are registered on, for the destructor.
    std::weak_ptr<platform::Stage> activationStage_;
};
