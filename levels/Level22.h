#pragma once
// Position 14: the singer and the meteor. Three taps on the meteor bring it down and win; three taps on the
// singer make her sad and lose. The two counts run independently.
#include "levels/AllLevels.h"

class Level22 : public AllLevels {
public:
    explicit Level22(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickMereor(platform::MouseEvent& e);
    void clickVessa(platform::MouseEvent& e);

    platform::MovieClip& vessa_m() const;
};
