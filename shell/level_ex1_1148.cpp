#include "shell/level_ex1_1148.h"

#include <memory>

level_ex1_1148::level_ex1_1148()
{
    addFrameScript({{0, [this] { frame1(); }}, {1, [this] { frame2(); }}});
}

void level_ex1_1148::__setAcc_medals_level_ex1_Layer6_0() { setAccessibility(1); }

void level_ex1_1148::__setAcc_medals_level_ex1_Layer6_1() { setAccessibility(2); }

void level_ex1_1148::frame1()
{
    __setAcc_medals_level_ex1_Layer6_0();
    stop();
}

void level_ex1_1148::frame2()
{
    __setAcc_medals_level_ex1_Layer6_1();
    stop();
}

void level_ex1_1148::setAccessibility(int k)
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

GNORP_SYMBOL_CLASS(level_ex1_1148);
