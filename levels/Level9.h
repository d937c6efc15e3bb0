#pragma once
// Position 28: the Gnorp's laugh on camera. His laughs alternate long and short; the short one must start
// within the first 75 frames of a recording. Caught, the laptop shows it and a tap on the laptop wins; any
// other recording fails once the Gnorp has stopped laughing.
#include "levels/AllLevels.h"

class Level9 : public AllLevels {
public:
    explicit Level9(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;
    // The laugh counter r1, every frame and whatever the sequence does.
    Counters counters() override;

    void clickGnorp(platform::MouseEvent& e);
    void clickCamera(platform::MouseEvent& e);
    void clickLaptop(platform::MouseEvent& e);

    // The short laugh started in time during the recording.
    bool _boo = false;
    // A recording ended without it: the end of the running laugh starts the fail.
    bool _endBoo = false;
};
