#pragma once
// Position 7: the old phone opens in two taps and drops into the blender on the third; the man drops his new
// phone in too; two taps on the blender close and start it. With the old phone inside it blows up (the win);
// without, it just blends and the man laughs (the fail).
#include "levels/AllLevels.h"

class Level24 : public AllLevels {
public:
    explicit Level24(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickIfon(platform::MouseEvent& e);
    void clickBlender(platform::MouseEvent& e);
    void clickNokla(platform::MouseEvent& e);
};
