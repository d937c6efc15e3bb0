#pragma once
// Position 38: a strip of pictures with two arrows. The first tap anywhere brings the strip in; an arrow
// either scrolls it to its other position (a good tap) or runs it past its end (an end tap, which ends the
// level). Five good taps in quick succession summon the Gnorp: an end tap then wins, before that it loses.
#include "levels/AllLevels.h"

class Level28 : public AllLevels {
public:
    explicit Level28(platform::DisplayObjectContainer* container);

protected:
    // Also takes the hand cursor off the scene, which is a button until the first tap.
    void DEL_LIS() override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    // The timer of the good-tap count.
    Counters counters() override;

    void clickAll(platform::MouseEvent& e);
    void clickLeft(platform::MouseEvent& e);
    void clickRight(platform::MouseEvent& e);
    // After each good tap: counts it and summons the Gnorp at the fifth; the hint follows the strip.
    void GOOD_STRELKI();
    // After an end tap: the closing sequence.
    void ENDING();
    // The boy and the girl laugh, the Gnorp's way once he is there.
    void SMEH();

    // The Gnorp has been summoned; never cleared.
    bool _isGnorp = false;
    // Good taps in the current run, counted only while the Gnorp is absent.
    int _clickStrelki = 0;
};
