#pragma once
// The in-level overlay clip: hint button, position label, keys counter, sound switch and menu button. The
// overlay only ever shows frame 2; every scripted frame first makes the keys counter silent to screen readers.
#include "platform/MovieClip.h"
#include "platform/Services.h"

class menu_game : public platform::MovieClip {
public:
    menu_game();

    // The frame whose setter ran last for a text field; weak keys let a field the timeline drops go.
    platform::Dictionary<platform::TextField, int> setAccDict;

private:
    void frame1();
    void frame2();
    void frame3();
    void frame4();
    void frame5();
    void frame6();
    void frame7();
    void frame8();
    void frame9();
    void frame10();
    // A fresh properties object only when `medals` last got its properties on another frame (or never).
    void setAccessibility(int k);
};
