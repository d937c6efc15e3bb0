#pragma once
// Position 23: the stick, the stick again, the first phone and the second phone open the box, and ten taps on
// the box win. The camera is the fail until the second phone is used; the socket only toggles. Hides key 2.
#include "levels/AllLevels.h"

class Level10 : public AllLevels {
public:
    explicit Level10(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    // The box's cool-down, which runs whatever the sequence does.
    Counters counters() override;

    void clickRozetka(platform::MouseEvent& e);
    void clickPalka(platform::MouseEvent& e);
    void clickPalka2(platform::MouseEvent& e);
    void clickPhone(platform::MouseEvent& e);
    void clickPhone2(platform::MouseEvent& e);
    void clickCamera(platform::MouseEvent& e);
    void clickBOX(platform::MouseEvent& e);

    int _b = 0;
};
