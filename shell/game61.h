#pragma once
// The document object: created once when the app starts and alive until it ends. It opens the saved
// progress, owns the three display layers, handles activation, writes the save array and moves between the
// top-level screens (the main menu, the levels, the mini-games screen).
#include "platform/Platform.h"

#include <memory>

class MainMenu;
class AllLevels;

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
    void START_MINIGAME();

    // ---- the progress-reset dialog ------------------------------------------------------------------------
    void OBNULENIE_SCREEN(int n);

    std::shared_ptr<MainMenu> _MainMenu;
    std::shared_ptr<platform::SharedObject> polschetchik;
    std::shared_ptr<platform::Sprite> _camera;
    std::shared_ptr<platform::Sprite> _camera2;
    std::shared_ptr<platform::Sprite> _camera3;
    platform::Value::Array _info;
    bool _main_BOO_for_submit = false;
    // The global transform applied on activation and deactivation; one for the whole class.
    static platform::SoundTransform _MELTF;

    std::shared_ptr<AllLevels> _LEVEL;

private:
    void loadStoredArray(const platform::Value::Array& stored);
    void buildFirstRunArray();
    void loadFields(const platform::Value::Array& checked);

    // Index 62 of the save array: nothing in the game reads it; it is written back exactly as it was read
    // (true after a first run).
    platform::Value keptFlag62_ = true;
    // The stage the activation handlers are registered on, for the destructor.
    std::weak_ptr<platform::Stage> activationStage_;
};
