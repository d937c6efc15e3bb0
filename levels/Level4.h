#pragma once
// Position 27: the octopus and the monsters. Four taps on the woman call up four monsters; the fifth press
// takes hold of her octopus. Flung more than 200 pixels it flies off, and a last tap on her wins; released
// within 10 pixels of home it vanishes, and the next tap on her loses.
#include "levels/AllLevels.h"

class Level4 : public AllLevels {
public:
    explicit Level4(platform::DisplayObjectContainer* container);

protected:
    // Also moves the flung octopus: every counter value above 3000 is one step of its flight.
    void render1(platform::Event& e) override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickHER(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);

    platform::MovieClip& osminog() const;

    const int _velocity = 30;
    int NAPR = 1;
    // The pointer's stage x minus the octopus's x at the press.
    double _snos = 0;
    // The octopus's x at the press: its home for the drag.
    double _startX = 0;
};
