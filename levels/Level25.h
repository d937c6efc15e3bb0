#pragma once
// Position 16: the swiped panels and the girl's make-up. Swipe the first panel off, then the second, then tap
// the third; releasing on a panel's item puts it on the girl, and using up all items of a panel makes her cry.
// The hint pages sit inside the panels. Hides key 6.
#include "levels/AllLevels.h"

#include <span>
#include <string_view>

class Level25 : public AllLevels {
public:
    explicit Level25(platform::DisplayObjectContainer* container);
    // An item in a drawer and the mark it leaves on the girl (the drawers' tables are in the source).
    struct Item;

protected:
    // Shows the page of a step inside its panel; the scene has no overlay of its own.
    void HINTS_FUNCITON(int frameOffset, int step, HintMode mode) override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void click1(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void clickMod(platform::MouseEvent& e);
    void clickMod2(platform::MouseEvent& e);
    void click3(platform::MouseEvent& e);
    void SDVIG_1(int napr);
    void SDVIG_2(int napr);
    // The rows that slide the panel off after the swipe that set the counter to `swipe`.
    void slideOff(Checkpoints& table, int swipe, std::string_view panel);

    void useItem(platform::MouseEvent& e, std::span<const Item> items,
                 void (Level25::*handler)(platform::MouseEvent&), int sound);
    // The panel the player works on: the first until it is swiped, then the second.
    platform::MovieClip& activePanel() const;

    const int _vel;
    bool _move = false;
    int _NAPR;
    double _snos = 0;
    // The panel's x at the press: the swipe thresholds count from here and a release puts the panel back here.
    double _startX = 0;
};
