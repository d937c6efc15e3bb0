#pragma once
// Position 3: the eating hamster. Hamster and Gnorp are tapped in turn; at the deciding step the Gnorp wins
// and a fifth meal of the hamster loses.
#include "levels/AllLevels.h"

#include <array>

class Level32 : public AllLevels {
public:
    explicit Level32(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void click1(platform::MouseEvent& e);
    void clickWin(platform::MouseEvent& e);

    platform::MovieClip& action() const;

    // Frame of `action` at which the step tapped at SOST stops, and the offset from effect 226 it plays.
    std::array<int, 6> _ar1{};
    std::array<int, 6> _ar2{};
};
