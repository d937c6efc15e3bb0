#pragma once
// Position 42, opened by the currency: pull the fence up far enough and the gate opens for good; then the
// time-lapse camera shows the gnorp running through it, the win. Started with the gate closed, the run ends
// at the fence, the fail. The bear in the burrows only changes which animation the camera shows.
#include "levels/AllLevels.h"

class Level42 : public AllLevels {
public:
    explicit Level42(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickZabor(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void clickCamera(platform::MouseEvent& e);
    // The bear plays from `from`, with the effect, and the counter starts at `start`.
    void moveBear(int sost, const platform::FrameName& from, int effect, int start);
    platform::MovieClip& zabor() const;

    // The gate is open; set once, when the fence is pulled past the threshold.
    bool _booVorota = false;
    // A fence drag is running: from the press on a fence zone to the release.
    bool _moving = false;
    // Stage y of the press that started the drag.
    double _startY = 0;
};
