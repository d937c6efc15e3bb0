#pragma once
// Position 39: five squares and a woman. Squares 2-5 open and close; every second such tap makes her laugh
// long, and a tap on square 1 while she laughs wins. The tenth tap on squares 2-5 loses. After the other taps
// she reacts shortly, talking or giggling at random.
#include "levels/AllLevels.h"

class Level18 : public AllLevels {
public:
    explicit Level18(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickHer(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void click3(platform::MouseEvent& e);
    void click4(platform::MouseEvent& e);
    void click5(platform::MouseEvent& e);
    // The rule of squares 2-5 (`square` is the square's number): the square opens or closes, the tap is
    // counted, and the woman reacts.
    void CLICKING_BAD(int square);
    platform::MovieClip& her() const;

    // Toggled by every tap on squares 2-5; a tap made while it is false starts the long laugh.
    bool _canWin = true;
};
