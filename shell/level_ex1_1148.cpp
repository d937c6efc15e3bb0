/*
 * Gives each of the two frames a script that runs its own setter and then halts the playhead.
 */
#include "shell/level_ex1_1148.h"

#include "shell/SilentAccessibility.h"

level_ex1_1148::level_ex1_1148()
{
    // Keys count from 0 but the setters pass frame numbers from 1, so key 1 runs frame2, which
    // records 2.
    addFrameScript({{0, [this] { frame1(); }}, {1, [this] { frame2(); }}});
}

void level_ex1_1148::setAcc_medals_level_ex1_Layer6_0()
{
    setSilentAccessibility(setAccDict, textField("medals"), 1);
}

void level_ex1_1148::setAcc_medals_level_ex1_Layer6_1()
{
    setSilentAccessibility(setAccDict, textField("medals"), 2);
}

void level_ex1_1148::frame1()
{
    setAcc_medals_level_ex1_Layer6_0();
    stop();
}

void level_ex1_1148::frame2()
{
    setAcc_medals_level_ex1_Layer6_1();
    stop();
}

GNORP_SYMBOL_CLASS(level_ex1_1148);
