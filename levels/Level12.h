#pragma once
// Position 33: the rocket behind the curtain. The monitor switches between three channels, each with its own
// music; a spell on the character loses. The curtain opened with one tap and then held for 100 frames lets
// the rocket take off: the win. Letting go too early closes the curtain again.
#include "levels/AllLevels.h"

class Level12 : public AllLevels {
public:
    explicit Level12(platform::DisplayObjectContainer* container);

protected:
    // Disarms every zone and the release listener, and drops a hold still counting.
    void DEL_LIS() override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    // The hold on the open curtain, which launches the rocket.
    Counters counters() override;

    void clickMonitor(platform::MouseEvent& e);
    void clickShtora(platform::MouseEvent& e);
    void clickHer(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    // The monitor back on the channel in SOST, with that channel's music.
    void showChannel();

    // The hold on the open curtain: 0 while it is not held, 100 at the press, one more a frame; the rocket
    // takes off at 200.
    int _sch = 0;
};
