#pragma once
// The menu controller: created once, with the first display layer, and kept for the whole run. It builds one
// of its two screens at a time into that layer, the main screen or the five-page level select, and reports
// to the document object by dispatching game events on itself. Every change of screen waits for a ten-frame
// fade timed by `otchet`.
#include "platform/Platform.h"

#include <memory>
#include <vector>

class MainMenu : public platform::EventDispatcher {
public:
    static constexpr int Y_LEV = 48;    // y of the level-select page clip
    static constexpr int X_LEV = 150;   // x of the page clip at rest

    // Builds the main screen into c.
    explicit MainMenu(std::shared_ptr<platform::DisplayObjectContainer> c);
    ~MainMenu() override;

    std::shared_ptr<platform::DisplayObjectContainer> _parent;
    std::shared_ptr<platform::MovieClip> table;    // the main screen clip; null while it is not built
    std::shared_ptr<platform::MovieClip> fades;    // the fade clip on screen; null when there is none
    std::shared_ptr<platform::MovieClip> select;   // the level-select clip; null while it is not built
    // The fade counter: read, decremented, and acted on by the value read (1 when a screen has opened,
    // the code + 1 when it is being left: 201, 401, 801, 2001).
    int otchet = 0;
    int SNOS = 0;      // 0: main screen (or none); 1-5: the level-select page shown
    int perenos = 0;   // 1 while a page slide runs
    int napr = 1;      // 1: sliding to the previous page (clips move right); -1: to the next page
    std::shared_ptr<platform::MovieClip> _levels;    // the page clip at rest
    std::shared_ptr<platform::MovieClip> _levels2;   // the incoming page clip while a slide runs
    std::vector<std::shared_ptr<platform::DisplayObject>> _ar;   // lev1-lev8 of the page configured last

    // ---- main screen ------------------------------------------------------------------------------------
    void MAIN_SCREEN();
    void renderMain(platform::Event& e);
    void clickQVXR(platform::MouseEvent& e);
    void clickQVXK(platform::MouseEvent& e);
    void clickRateGame(platform::MouseEvent& e);
    void clickMore(platform::MouseEvent& e);
    void clickSelect(platform::MouseEvent& e);
    void startGame(platform::MouseEvent& e);
    void REAL_START_NEW_GAME();
    void DEL_LIS_MAIN();
    void changeSound(platform::MouseEvent& e);
    void Correct_Main_Sound();
    void Correct_Select_Sound();
    void destroy();

    // ---- level select -----------------------------------------------------------------------------------
    void SELECT_LEVEL_MENU(int p);
    void clickMinigames(platform::MouseEvent& e);
    int MAKE_KADR_LEVELS();
    void click102(platform::MouseEvent& e);
    void click101(platform::MouseEvent& e);
    void clickVIEWScore(platform::MouseEvent& e);
    void LEFT_RIGHT(int left, int right, int page);
    void renderSelect(platform::Event& e);
    void renderSnos(platform::Event& e);
    void moveRight(platform::MouseEvent& e);
    void PERENOS_STARTS();
    void moveLeft(platform::MouseEvent& e);
    void clearData(platform::MouseEvent& e);
    void REAL_CLEAR_DATA(int o);
    void clickRetMain(platform::MouseEvent& e);
    void DEL_LIS_SELECT();
    void LEVELS_CONFIG(platform::MovieClip& page, int k);
    void ADD_LEVELS_LISTENERS();
    void DESTROY_LEVEL_LISTENERS();
    void click1(platform::MouseEvent& e);
    void VYBOR_UROVNIA(int N);
    void AFTER_DOWNLOAD_SECOND();

private:
    // A new fade clip of the named symbol on top of the layer, held in `fades`.
    void addFade(const char* symbol);
    // A fade over the main screen or the level select, and its counter set to count and wired to the
    // screen's clip (renderMain or renderSelect acts on the value it reads).
    void fadeMain(const char* symbol, int count);
    void fadeSelect(const char* symbol, int count);
    // The total score and currency, each shown twice on the level select.
    void showTotals();
};
