#pragma once
// Position 2: the laughing orange. Each tap on the stem peels a strip; the fourth strip fails, a tap on the
// Gnorp before it wins.
#include "levels/AllLevels.h"

class Level11 : public AllLevels {
public:
    explicit Level11(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickOrange(platform::MouseEvent& e);
    void clickGnorp(platform::MouseEvent& e);
    void clickCherenok(platform::MouseEvent& e);
};
