#pragma once
// Position 10: the biting baby. Each tap on the woman moves her: after the odd taps the baby can bite, after the
// even ones it cannot; five bites in quick succession win, the sixth tap on the woman is the fail. Hides key 4.
#include "levels/AllLevels.h"

class Level20 : public AllLevels {
public:
    explicit Level20(platform::DisplayObjectContainer* container);

protected:
    // The sequence, then the bite window, on every frame.

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    Counters counters() override;

    void clickHer(platform::MouseEvent& e);
    void clickBaby(platform::MouseEvent& e);

    // The bite window: 10 after a bite that did not end the level, then one more each frame; at 20 the run
    // of bites (SOST) starts over.
    int _SCH = 0;
};
