#pragma once
// The mini-games screen on a layer of the stage, with the real asset library and a fresh game state, as the
// shell builds it; SAVING_FUNCTION and END_MINIGAME are counted as the shell would hear them. Taps go through the
// runtime's hit test, so a covered button cannot be pressed; any runtime error fails the test.
#include "../shell/ShellFixture.h"

#include "core/AllEvents.h"
#include "minigames/MiniGames.h"

namespace minigames_test {

class MiniFixture : public shell_test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        auto& stage = platform::Runtime::get().stage();
        stage.frameRate = 50;
        layer_ = std::make_shared<platform::Sprite>();
        stage.addChild(layer_);
    }
    void TearDown() override
    {
        if (screen_) screen_->DESTROY();
        screen_.reset();
        ShellFixture::TearDown();
    }

    // The screen as the shell builds it, its reports counted; its opening not yet run.
    MiniGames& buildScreen()
    {
        screen_ = std::make_shared<MiniGames>(layer_.get());
        screen_->addEventListener(AllEvents::SAVING_FUNCTION, platform::ListenerKey::tagged(this, 1),
                                  [this](platform::Event&) { ++saves_; });
        screen_->addEventListener(AllEvents::END_MINIGAME, platform::ListenerKey::tagged(this, 2),
                                  [this](platform::Event&) { ++ends_; });
        return *screen_;
    }
    // The screen as the shell opens it, its opening run through (the game buttons live).
    MiniGames& openScreen()
    {
        buildScreen();
        ticks(15);
        return *screen_;
    }
    // Game n opened from its button and its first round started (15 frames after the start tap).
    void startGame(int n)
    {
        tap("mg" + std::to_string(n));
        ticks(10);
        tap("mgstart");
        ticks(15);
    }

    // The pump's handle: pressed at its centre, then the pointer goes to the top limit once (a stroke while
    // no limit has been reached since the press) and strokes - 1 times down and up again.
    void pump(int strokes, bool releaseAfter = true)
    {
        auto r = at("rot").ownStageRect();
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        auto& rt = platform::Runtime::get();
        rt.mouseDown(x, y);
        rt.mouseMove(x, y - 20);
        for (int i = 1; i < strokes; ++i) {
            rt.mouseMove(x, y + 20);
            rt.mouseMove(x, y - 20);
        }
        if (releaseAfter) rt.mouseUp(x, y - 20);
    }

    std::shared_ptr<platform::Sprite> layer_;
    std::shared_ptr<MiniGames> screen_;
    int saves_ = 0;
    int ends_ = 0;
};

} // namespace minigames_test
