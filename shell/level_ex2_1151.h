#pragma once
// The level select's button of extra position 42: frame 2 open, frame 3 locked (with the currency in
// `medals`); frame 1 is never asked for. Every scripted frame first makes `medals` silent to screen readers.
#include "platform/MovieClip.h"
#include "platform/Services.h"

class level_ex2_1151 : public platform::MovieClip {
public:
    level_ex2_1151();

    // The frame whose setter ran last for a text field; weak keys let a field the timeline drops go.
    platform::Dictionary<platform::TextField, int> setAccDict;

    void setAcc_medals_level_ex2_Layer5_0();
    void setAcc_medals_level_ex2_Layer5_1();
    void setAcc_medals_level_ex2_Layer5_2();

private:
    void frame1();
    void frame2();
    void frame3();
};
