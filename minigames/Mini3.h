#pragma once
// The pump game: the player drags the handle down to its lower limit and back up; each return to the upper
// limit is a stroke. The difficulty's number of strokes within 750 frames wins a fixed reward; running out of
// time loses the round.
#include "minigames/AllMini.h"

#include <array>

class Mini3 : public AllMini {
public:
    explicit Mini3(platform::DisplayObjectContainer* container);

    static constexpr int _startY = 235;
    static constexpr int _delta = 20;
    // Strokes needed and reward, by difficulty - 1.
    static constexpr std::array<int, 4> MISSION{40, 45, 50, 60};
    static constexpr std::array<int, 4> AWARD{13, 25, 37, 50};
    static constexpr int kRoundFrames = 750;

protected:
    void TRY_AGAIN_MINIGAME() override;
    void RESET_RESULTS() override;
    void REAL_START_MINIGAME() override;

private:
    Listeners listeners() override;

    void render1(platform::Event& e);
    void render2(platform::Event& e);
    void clickRot(platform::MouseEvent& e);
    void upping(platform::MouseEvent& e);
    void moving(platform::MouseEvent& e);
    void CHANGE_COUNT();
    void SOUND_UP();
    void SOUND_DOWN();
    void SOUND_WIN();
    void SOUND_LOOSE();

    platform::MovieClip& rot() const { return mg().clip("rot"); }

    bool _down = false;
    // The limit reached last: 1 lower, 0 upper, -1 neither since the last release.
    int _DVIG = -1;
    double _snos = 0;
    int COUNT = 0;
    bool _nachalo = true;
    int _time = kRoundFrames;
    // The round's clock, by the value after the frame's step, and the closing countdown after a win or a
    // timeout, by the value before it.
    const CheckpointTable clock_;
    const CheckpointTable countdown_;
};
