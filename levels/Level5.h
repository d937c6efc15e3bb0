#pragma once
// Position 1: the meal, then a push of the legs measured from the press point; the earth is the fail.
#include "levels/AllLevels.h"

class Level5 : public AllLevels {
public:
    explicit Level5(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickEarth(platform::MouseEvent& e);
    void clickHER(platform::MouseEvent& e);
    void clickEda(platform::MouseEvent& e);
    void clickNogi(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);

    platform::MovieClip& strat_m() const;
    platform::MovieClip& legs_push() const;

    bool _moving = false;
    double _snos = 0;
    double _startX = 0;
    double _startY = 0;
};
