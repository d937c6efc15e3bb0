#pragma once
// Position 13: one gesture. The figure is held by its zone and pulled straight down; its pose follows the pull,
// and more than 260 px below home wins. Pulling too fast makes it fall: a speed sum of the whole pixels moved
// down per frame, less one for every held frame without downward movement, must stay under 50. Hides key 9.
#include "levels/AllLevels.h"

class Level38 : public AllLevels {
public:
    explicit Level38(platform::DisplayObjectContainer* container);

protected:
    // The sequence, then the speed watch of a held figure.
    void render1(platform::Event& e) override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void clickHer(platform::MouseEvent& e);
    void fall();

    const int MAX_DVIG;
    bool _moving = false;
    double last_Y = 0;
    double current_Y = 0;
    // The speed sum: whole pixels, never below 0; it survives releases and decays only while the figure is held.
    double DELTA = 0;
    // The home y of z_her (the name is the level's own).
    double _startX = 0;
    // The finger's offset below the zone's y at the press, kept through the pull.
    double _snos = 0;
};
