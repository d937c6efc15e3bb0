#pragma once
// Position 6: a zoo video runs for 17 seconds once play is pressed; in that time the presenter must be swiped
// out of the picture and both elephants tapped. The video running out is the fail.
#include "levels/AllLevels.h"

class Level15 : public AllLevels {
public:
    explicit Level15(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    // The presenter's slide, which runs whatever the sequence does.
    Counters counters() override;
    void showVideoSecond();

    void clickPlay(platform::MouseEvent& e);
    void clickHER(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void WINNING();

    int _velocity;
    int NAPR;
    bool _move = false;
    double _snos = 0;
    double _startX = 0;
};
