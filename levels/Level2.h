#pragma once
// Position 32: the Gnorp at the DJ desk. A quick tap on the play button toggles play and pause; held and
// dragged right it pulls the rewind slider, which brings the rewind button to life. Rewind while the music
// plays starts the closing show (the win); six toggles without pulling the slider are the fail.
#include "levels/AllLevels.h"

class Level2 : public AllLevels {
public:
    explicit Level2(platform::DisplayObjectContainer* container);

protected:
    // The sequence, then the press timer, which runs also while the level waits.
    void render1(platform::Event& e) override;

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickPlay(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void clickREW(platform::MouseEvent& e);
    void clickDj1(platform::MouseEvent& e);
    void clickDj2(platform::MouseEvent& e);
    void clickGnorp(platform::MouseEvent& e);
    void FINALKA();
    void showPlaying();
    void showPaused();
    // Both speakers silent or both playing.
    void setSpeakers(bool playing);
    platform::MovieClip& btn_rew() const;
    platform::MovieClip& btn_play_1() const;

    // From a press on the play zone until the next release on the scene.
    bool _moving = false;
    // The pointer's x minus the knob's x at the press.
    double _snos = 0;
};
