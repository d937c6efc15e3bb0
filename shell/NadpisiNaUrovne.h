#pragma once
// The in-level overlay: the row of controls over a running level (hint button with the stock, position
// number, keys counter, sound switch, menu button) and the fades around a level. Created once, at the first
// level start, on the second layer; every later level start rebuilds its clip in place. It reports to the
// document object only by dispatching game events on itself.
#include "platform/Platform.h"

#include <memory>

class NadpisiNaUrovne : public platform::EventDispatcher {
public:
    // The closing fades run for 15 frames; their codes end on 1 (back to a level or the menu) and on 1001
    // (on to the mini-games screen).
    static constexpr int CLOSING_FADE = 15;
    static constexpr int CLOSING_FADE_TO_MINI = 1015;

    explicit NadpisiNaUrovne(std::shared_ptr<platform::DisplayObjectContainer> parent);
    ~NadpisiNaUrovne() override;

    void VOSSTANOVLENIE_MENU();
    void SMENA_KADRA();
    void HINTS_KADR();
    void NASTROJKI();
    void CHANGE_KEYS_SUMMA();
    void ZATEM_IN_PROMEZ();
    void ZATEM_TO_MINI();
    void destroy();

    void clickHint(platform::MouseEvent& e);
    void clickMenu(platform::MouseEvent& e);
    void changeSound(platform::MouseEvent& e);
    void renderOut(platform::Event& e);
    void renderZatem(platform::Event& e);

    std::shared_ptr<platform::DisplayObjectContainer> _parent;
    std::shared_ptr<platform::MovieClip> menu;
    std::shared_ptr<platform::MovieClip> _fades;   // the fade clip on show; null when none runs
    int _fade_int = 0;

private:
    void startClosingFade(int code);
    // The menu and hint buttons act only while no fade runs: the fades share `_fade_int`, and a menu press
    // during a closing fade would turn a restart or the next level into a return to the menu.
    bool fadeRunning() const { return _fades != nullptr; }
};
