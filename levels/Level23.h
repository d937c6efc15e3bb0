#pragma once
// Position 17: the video page. The middle preview is dragged into the video's frame, then the video is
// tapped: with the preview in the frame the video mixes in the goat and wins; without it the video plays once
// to few likes and loses. The side previews only flip.
#include "levels/AllLevels.h"

class Level23 : public AllLevels {
public:
    explicit Level23(platform::DisplayObjectContainer* container);

protected:
    // Disarms every zone and the scene's drag listeners, and ends a drag still running.
    void DEL_LIS() override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void upping(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void click3(platform::MouseEvent& e);
    void clickGlimbo(platform::MouseEvent& e);

    platform::MovieClip& glimbo() const;

    bool _moving = false;
};
