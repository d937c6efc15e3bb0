#pragma once
// Position 4: the helmet and the tape recorder. The helmet is dragged onto the woman's head; the tap on the
// tape recorder decides: helmet on wins, helmet off loses. Hides key 1.
#include "levels/AllLevels.h"

class Level8 : public AllLevels {
public:
    explicit Level8(platform::DisplayObjectContainer* container);

protected:
    // Disarms every zone and the release listener, and ends a drag still running.
    void DEL_LIS() override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickHER(platform::MouseEvent& e);
    void clickHelmet(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void clickMafon(platform::MouseEvent& e);

    bool _moving = false;
    // Where a missed drop puts the helmet back.
    platform::Point _startX;
};
