#pragma once
// Position 30: sixteen pipe tiles turn on a tap, but only four of them carry the water; set those four right
// and open the valve for the win. Opening it with any of the four wrong is the fail. Holds a hidden key.
#include "levels/AllLevels.h"

class Level29 : public AllLevels {
public:
    explicit Level29(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickTR(platform::MouseEvent& e);
    void clickHer(platform::MouseEvent& e);
    void clickVentil(platform::MouseEvent& e);
    // Moves the hint after deciding tile t (an index of the deciding tiles) has turned.
    void followHint(int t);
    bool isRight(int t) const;
    platform::MovieClip& face() const;
};
