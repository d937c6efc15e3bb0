#pragma once
// Position 22: nineteen clicks of the hand bring the monster on; it must be punched within two seconds, or it
// laughs and the level is lost.
#include "levels/AllLevels.h"

class Level40 : public AllLevels {
public:
    explicit Level40(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickZ(platform::MouseEvent& e);
    void clickMonster(platform::MouseEvent& e);
};
