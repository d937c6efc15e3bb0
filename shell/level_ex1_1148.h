#pragma once
// The level select's button of extra position 41: frame 1 locked (with the key count in `medals`), frame 2
// open. Every scripted frame first makes `medals` silent to screen readers.
#include "platform/MovieClip.h"
#include "platform/Services.h"

class level_ex1_1148 : public platform::MovieClip {
public:
    level_ex1_1148();

    // The frame whose setter ran last for a text field; weak keys let a field the timeline drops go.
    platform::Dictionary<platform::TextField, int> setAccDict;

    void setAcc_medals_level_ex1_Layer6_0();
    void setAcc_medals_level_ex1_Layer6_1();

private:
    void frame1();
    void frame2();
};
