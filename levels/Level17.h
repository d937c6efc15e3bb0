#pragma once
// Position 26: the cloud and the double rainbow. The cloud brings rain and a first rainbow; each tap on a
// live arc adds one more. A tap on her at exactly two arcs wins; at four arcs any tap loses.
#include "levels/AllLevels.h"

class Level17 : public AllLevels {
public:
    explicit Level17(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickTucha(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void clickHer(platform::MouseEvent& e);
    void LOOSING();
};
