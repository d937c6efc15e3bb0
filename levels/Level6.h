#pragma once
// Position 11: the cat and the Gnorp's head. The cat gives its show, the Gnorp is dragged down by more than
// 148 px (the head is pulled down) and back up by more than 148 px, a tap on the Gnorp brings the meeting, and
// a tap on the cat then wins. Tapping the cat again before the head is back up is the fail.
#include "levels/AllLevels.h"

class Level6 : public AllLevels {
public:
    explicit Level6(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickGnorp(platform::MouseEvent& e);
    void clickCat(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);

    // True while a drag of the Gnorp is in progress.
    bool _moving = false;
    // The finger's offset below the zone's y at the press.
    double _snos = 0;
    // The zone's y at the press (a vertical coordinate, whatever its name).
    double _startX = 0;
};
