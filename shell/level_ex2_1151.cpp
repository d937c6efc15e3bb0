// The level select's button of extra position 42: frame 2 open, frame 3 locked (with the currency in
// `medals`); frame 1 is never asked for. Every scripted frame first makes `medals` silent to screen readers.
#include "platform/MovieClip.h"
#include "platform/Services.h"

#include <memory>

class level_ex2_1151 : public platform::MovieClip {
public:
    level_ex2_1151()
    {
        addFrameScript({{0, [this] { frame1(); }}, {1, [this] { frame2(); }}, {2, [this] { frame3(); }}});
    }

    // The frame whose setter ran last for a text field; weak keys let a replaced field go.
    platform::Dictionary<platform::TextField, int> __setAccDict;

    void __setAcc_medals_level_ex2_Layer5_0() { setAccessibility(1); }
    void __setAcc_medals_level_ex2_Layer5_1() { setAccessibility(2); }
    void __setAcc_medals_level_ex2_Layer5_2() { setAccessibility(3); }

private:
    void frame1()
    {
        __setAcc_medals_level_ex2_Layer5_0();
        stop();
    }
    void frame2()
    {
        __setAcc_medals_level_ex2_Layer5_1();
        stop();
    }
    void frame3()
    {
        __setAcc_medals_level_ex2_Layer5_2();
        stop();
    }

    // A fresh properties object only when the field last got its properties on another frame (or never).
    void setAccessibility(int k)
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
};

GNORP_SYMBOL_CLASS(level_ex2_1151);
