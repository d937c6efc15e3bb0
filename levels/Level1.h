#pragma once
// Position 36: the Gnorp on the toilet. Flushing the tank is the fail. Her first laugh (after a tap on her or
// on the straining Gnorp) brings up her hand with the pills; two taps pass them to the Gnorp, a tap on him
// then sends him flying, and one more tap on him wins at once.
#include "levels/AllLevels.h"

class Level1 : public AllLevels {
public:
    explicit Level1(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickBachek(platform::MouseEvent& e);
    void clickHER(platform::MouseEvent& e);
    void clickGnorp(platform::MouseEvent& e);
    void clickPill(platform::MouseEvent& e);
    // Her laugh; the first one of the level also brings up her hand with the pills.
    void herLaughs();

    // Until her first laugh has shown the hand with the pills.
    bool HAND_BOO = true;
    // 1 once the pills have had their first tap.
    int _pills = 0;
};
