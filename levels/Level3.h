#pragma once
// Position 15: the burger counter. The first tap on the woman starts her order and 75 frames to tap her four
// more times; five taps in time win, fewer lose. The burger and the cash desk only play short animations.
// Hides key 0.
#include "levels/AllLevels.h"

class Level3 : public AllLevels {
public:
    explicit Level3(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickBIG(platform::MouseEvent& e);
    void clickKassa(platform::MouseEvent& e);
    void clickHER(platform::MouseEvent& e);
};
