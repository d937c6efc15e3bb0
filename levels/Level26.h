#pragma once
// Position 24: the lift. Dragging its floor down brings on the final dance, and the lift button then sends the
// floor back up for the win. Opening the lift with the button first lets the dancers out to a loop, and a tap
// on the woman then fails; a tap on the lift closes it again.
#include "levels/AllLevels.h"

class Level26 : public AllLevels {
public:
    explicit Level26(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void clickLift(platform::MouseEvent& e);
    void clickHer(platform::MouseEvent& e);
    void clickBut(platform::MouseEvent& e);
    void clickHorse(platform::MouseEvent& e);

    // Zones keep their listeners while a step makes them inert; only the hand cursor shows which are live.
    void showHand(std::string_view zonePath, bool live);

    bool _horseBoo = false;
    // Stage y of the press that started the floor drag.
    double _startX = 0;
    bool _move = false;
};
