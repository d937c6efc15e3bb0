#include "shell/level_ex2_1151.h"

#include <memory>

level_ex2_1151::level_ex2_1151()
{
    addFrameScript({{0, [this] { frame1(); }}, {1, [this] { frame2(); }}, {2, [this] { frame3(); }}});
}

void level_ex2_1151::__setAcc_medals_level_ex2_Layer5_0() { setAccessibility(1); }

void level_ex2_1151::__setAcc_medals_level_ex2_Layer5_1() { setAccessibility(2); }

void level_ex2_1151::__setAcc_medals_level_ex2_Layer5_2() { setAccessibility(3); }

void level_ex2_1151::frame1()
{
    __setAcc_medals_level_ex2_Layer5_0();
    stop();
}

void level_ex2_1151::frame2()
{
    __setAcc_medals_level_ex2_Layer5_1();
    stop();
}

void level_ex2_1151::frame3()
{
    __setAcc_medals_level_ex2_Layer5_2();
    stop();
}

void level_ex2_1151::setAccessibility(int k)
{
    auto& field = textField("medals");
    auto medals = std::static_pointer_cast<platform::TextField>(field.shared_from_this());
    const int* last = __setAccDict.find(medals);
    if (last == nullptr || *last != k) {
        __setAccDict[medals] = k;
        medals->accessibilityProperties = std::make_shared<platform::AccessibilityProperties>();
        medals->accessibilityProperties->silent = true;
    }
}

GNORP_SYMBOL_CLASS(level_ex2_1151);
