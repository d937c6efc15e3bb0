#pragma once
// Position 20: the screen of video fails. Each tap on the screen plays the next fail and the Gnorp laughs;
// the fourth loses. After the third the buddha can be tapped: a fight breaks out around the Gnorp, and a last
// tap on the Gnorp ends it and wins.
#include "levels/AllLevels.h"

#include <array>

class Level36 : public AllLevels {
public:
    explicit Level36(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickGnorp(platform::MouseEvent& e);
    void clickEkran(platform::MouseEvent& e);
    void clickBudda(platform::MouseEvent& e);

    // The frame the screen's fade plays from at the SOST-th tap (index SOST - 1).
    std::array<const platform::FrameName*, 4> _arr;
};
