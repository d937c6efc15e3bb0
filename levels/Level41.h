#pragma once
// Position 41, opened by the ten keys: a tap on a head sends the bird to soil it and the woman laughs. Let
// the bird soil exactly one head, then tap the woman: she takes off and a last tap wins. A second head closes
// the way to the win; the fourth makes the clean heads laugh at the player, the fail.
#include "levels/AllLevels.h"

#include <array>

class Level41 : public AllLevels {
public:
    explicit Level41(platform::DisplayObjectContainer* container);

protected:
    // Advances the sequence, then the woman's laugh timer r1.

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    Counters counters() override;

    void clickMorda(platform::MouseEvent& e);
    void clickHER(platform::MouseEvent& e);
    void clickFinal(platform::MouseEvent& e);
    // The bird has reached head i; the woman reacts to head i.
    void birdReaches(int i);
    void herReacts(int i);
    // Every head the bird has not been sent to shows the frame, as its own drawing names it.
    void cleanHeadsShow(const std::array<platform::FrameName, 2>& frame);

    // Per head: the frames, counted from the tap, until the bird is over it.
    static constexpr std::array<int, 5> _gtArr{40, 47, 55, 65, 70};
    // Per head: 1 while the bird has not been sent to it.
    std::array<int, 5> _arrBoo{1, 1, 1, 1, 1};
    // The head the bird was sent to last.
    int _nomer = 0;
};
