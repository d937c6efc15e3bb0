#pragma once
// Position 31: the cat at the synthesizer. The cat mews, then the woman mews and the keys open; any tap after
// that starts the concert (the win). Pressing the cat's own key first plays a sample: the woman can then only
// sigh, which is the fail.
#include "levels/AllLevels.h"

class Level7 : public AllLevels {
public:
    explicit Level7(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickCat(platform::MouseEvent& e);
    void clickCatkey(platform::MouseEvent& e);
    void clickHER(platform::MouseEvent& e);
    void clickNota(platform::MouseEvent& e);
    void WINNING();
    void armHer();
    void armKeys();

    // The woman's zone is armed once, by whichever of the cat and its key comes first.
    bool _mewBoo = false;
};
