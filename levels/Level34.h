#pragma once
// Position 29: the singer sings while he is held down and the scene builds up frame by frame; released over
// the listener once it has built up fully, the listener can be tapped for the win. Three early or misplaced
// releases are the fail.
#include "levels/AllLevels.h"

class Level34 : public AllLevels {
public:
    explicit Level34(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickVundo(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void clickHumo(platform::MouseEvent& e);
    void holdStep();
    void rewindStep();
    platform::MovieClip& vundo_m() const;

    // From the press on the singer until the next release on the scene.
    bool _boo = false;
};
