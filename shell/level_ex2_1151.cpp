/*
 * Three frame scripts share one pattern: the frame's setter updates setAccDict, then the clip
 * halts.
 */
#include "shell/level_ex2_1151.h"

#include "shell/SilentAccessibility.h"

level_ex2_1151::level_ex2_1151()
{
    addFrameScript({{0, [this] { frame1(); }}, {1, [this] { frame2(); }}, {2, [this] { frame3(); }}});
}

void level_ex2_1151::setAcc_medals_level_ex2_Layer5_0()
{
    setSilentAccessibility(setAccDict, textField("medals"), 1);
}

void level_ex2_1151::setAcc_medals_level_ex2_Layer5_1()
{
    setSilentAccessibility(setAccDict, textField("medals"), 2);
}

void level_ex2_1151::setAcc_medals_level_ex2_Layer5_2()
{
    // The suffix 2 is the zero-based script key; the number recorded is the one-based frame, 3.
    setSilentAccessibility(setAccDict, textField("medals"), 3);
}

void level_ex2_1151::frame1()
{
    setAcc_medals_level_ex2_Layer5_0();
    stop();
}

void level_ex2_1151::frame2()
{
    setAcc_medals_level_ex2_Layer5_1();
    // Without this stop a playing clip would run on from the open look into the locked one.
    stop();
}

void level_ex2_1151::frame3()
{
    setAcc_medals_level_ex2_Layer5_2();
    stop();
}

GNORP_SYMBOL_CLASS(level_ex2_1151);
