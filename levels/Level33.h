#pragma once
// Position 18: the woman jumps for the vlogger. Five jumps in her ordinary form lose; dragged onto the magic
// spot she and the vlogger transform, the count starts again, and five jumps in the new form win. The crab,
// the valve and the vlogger only play side animations.
#include "levels/AllLevels.h"

class Level33 : public AllLevels {
public:
    explicit Level33(platform::DisplayObjectContainer* container);

protected:
    // Disarms every zone and the release listener, and ends a drag still running.
    void DEL_LIS() override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickKrab(platform::MouseEvent& e);
    void clickVentil(platform::MouseEvent& e);
    void clickVlogger(platform::MouseEvent& e);
    void clickJump(platform::MouseEvent& e);
    void clickHer(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    // The jump: counted, and the fifth one decides the level.
    void CLICK_FUNCTION();
    void putHerHome();

    bool _boo = false;
    bool _moving = false;
    // The woman's home, where every release puts her back.
    platform::Point _startX;
};
