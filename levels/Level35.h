#pragma once
// Position 35: thirteen switchable sections and a square. All of the first nine sections switched on at once
// play the gnorp's finale: the fail. The square pressed and held for 100 frames is charged; tapped once more
// it plays the closing animation: the win.
#include "levels/AllLevels.h"

#include <vector>

class Level35 : public AllLevels {
public:
    explicit Level35(platform::DisplayObjectContainer* container);

protected:
    // Disarms every zone and the release listener and forgets the sections.
    void DEL_LIS() override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickSect(platform::MouseEvent& e);
    void clickKvad(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    // The section rule: the finale starts once sect1 to sect9 all stand switched on.
    void TEST_SECT();

    // sect1 ... sect13 in order while the sections are live; empty once they are not.
    std::vector<platform::MovieClip*> _arr;
    // The square is held: from a press on it at step 0 until the next release on the scene.
    bool _boo = false;
};
