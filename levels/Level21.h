#pragma once
// Position 37: the travelling dancer. Each tap on him moves the scene on: he dances, then the scene fades to
// the second location, then to the third, and the fourth tap is the fail. In the second location the swipe
// zone pushed up by more than 200 px wins. Hides key 5.
#include "levels/AllLevels.h"

class Level21 : public AllLevels {
public:
    explicit Level21(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickQuillo(platform::MouseEvent& e);
    void clickS(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);

    // From a press on the swipe zone until the next release on the scene.
    bool _move = false;
    // The swipe zone's y at the press (a vertical position): its home, lowest point and the threshold's base.
    double _startX = 0;
    // The press point's offset below the swipe zone's y.
    double _snos = 0;
};
