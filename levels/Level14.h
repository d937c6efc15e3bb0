#pragma once
// Position 5: a spell makes the girl cycle through six poses with a cuckoo call each; with the trash can open,
// the next tap on her drops her into it. Waking the sleeper is the fail. Hints live partly inside the girl.
#include "levels/AllLevels.h"

class Level14 : public AllLevels {
public:
    explicit Level14(platform::DisplayObjectContainer* container);

protected:
    void HINTS_FUNCITON(int frameOffset, int step, HintMode mode) override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickHer(platform::MouseEvent& e);
    void clickGirl(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void clickMusor(platform::MouseEvent& e);

    platform::MovieClip& girl() const;
};
