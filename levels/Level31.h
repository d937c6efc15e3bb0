#pragma once
// Position 12: the train. Open the door, put the leg out through it, then tap the Gnorp for the win; the Gnorp
// tapped at any other step is the fail. The horn, the bird and the driver's song are gags that leave the
// puzzle as it is.
#include "levels/AllLevels.h"

class Level31 : public AllLevels {
public:
    explicit Level31(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void click4(platform::MouseEvent& e);
    void click5(platform::MouseEvent& e);
    void click3(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void clickDoor(platform::MouseEvent& e);

    platform::MovieClip& train(const char* name) const;

    // The train door is open.
    bool _open = false;
};
