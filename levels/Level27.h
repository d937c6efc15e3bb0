#pragma once
// Position 25: the video blogger's ear. The screwdriver opens his ear (then two taps on his face win) or
// turns a screw in the microphone (then the microphone breaks on its next tap: the fail). Hides key 7.
#include "levels/AllLevels.h"

class Level27 : public AllLevels {
public:
    explicit Level27(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickOtvertka(platform::MouseEvent& e);
    void clickUho(platform::MouseEvent& e);
    void clickShurup(platform::MouseEvent& e);
    void clickMic(platform::MouseEvent& e);
    void clickFace(platform::MouseEvent& e);

    platform::MovieClip& tibboface() const;
};
