#pragma once
// Position 40, the end of the chain: the lever, the figure's jump, the unicorn and the car. Jump up with the
// lever off, turn the lever on, hold the unicorn, tap it again when it comes back, then tap the car twice.
// Jumping while the lever is on loses; every other combination is a short gag.
#include "levels/AllLevels.h"

class Level39 : public AllLevels {
public:
    explicit Level39(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickRychag(platform::MouseEvent& e);
    void clickHer(platform::MouseEvent& e);
    void clickZarvel(platform::MouseEvent& e);
    void clickZarvel2(platform::MouseEvent& e);
    void clickCar(platform::MouseEvent& e);
    // A release anywhere over the scene: ends a hold of the unicorn that has not yet succeeded.
    void upping(platform::MouseEvent& e);

    bool _rychBoo = false;    // the lever is on
    bool _horseBoo = false;   // the figure has jumped up
    bool _upping = false;     // a press on the unicorn is held
};
