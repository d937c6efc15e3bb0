#pragma once
// Position 21: the magician's eyes, cap and beard are dragged onto the Gnorp, in that order, and a tap on the
// Gnorp wearing all three starts the winning trick. A quick tap on the magician makes the thing due next
// vanish and starts his own trick instead (the fail).
#include "levels/AllLevels.h"

#include <array>

class Level37 : public AllLevels {
public:
    explicit Level37(platform::DisplayObjectContainer* container);

protected:
    // The sequence, then the quick-tap window, which runs whatever the sequence does.
    // Disarms every zone and the release listener, and ends a drag still running.
    void DEL_LIS() override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    Counters counters() override;

    void clickMorvik(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void clickGnorp(platform::MouseEvent& e);
    void LOOSE();

    // The thing due next (SOST): the eyes, the cap, then the beard, as the magician holds it.
    platform::MovieClip& thing() const;

    bool _moving = false;
    // Homes and drop rectangles (lower x, upper x, lower y, upper y; all exclusive) in the magician's space,
    // one per thing in the order they are taken.
    const std::array<int, 3> _startX;
    const std::array<int, 3> _startY;
    const std::array<int, 4> _ar1;
    const std::array<int, 4> _ar2;
    const std::array<int, 4> _ar3;
};
