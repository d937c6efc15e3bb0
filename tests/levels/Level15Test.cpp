// Position 6: the zoo video, the swipe of the presenter and the two elephants against the video's clock.
#include "LevelFixture.h"

#include "platform/DrawList.h"

namespace levels_test {
namespace {

// Plays stage 15 against the clock of its video. play() sets otchet to 100, and 850 frames later
// the video ends, otchet jumps to 3000 and the stage is lost. Winning takes a swipe of the
// presenter by more than 300 px and then a tap on each elephant, in either order, with SOST
// counting these steps. The deciding tap sets otchet to 2000, which takes the place of the video's
// count, and the win follows after 170 frames.
class Level15Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(15);
        startX_ = at("her").x;
    }

    // Has to come before any swipe or elephant tap, as those zones do not react until the video
    // runs.
    void play() { tap("z_butplay"); }
    // Presses the presenter and moves the pointer dx stage pixels sideways; the press point stays held.
    platform::Point drag(double dx)
    {
        return pressAndMove("z_her", dx);
    }
    // The default is one pixel past the limit, since exactly 300 still counts as a short drag. The
    // swipe counts during the move, and the release here only ends the press. No frames pass, so
    // the video's clock stays where it was.
    void swipe(double dx = 301)
    {
        auto p = drag(dx);
        platform::Runtime::get().mouseUp(p.x + dx, p.y);
        ASSERT_EQ(level_->SOST, 1);
    }
    std::string clockText() const { return at("timeline.time").asTextField().text; }
    // Whether the picture changes where the presenter stands at any tick of the next n.
    bool presenterMovesWithin(int n)
    {
        // The area is fixed once, before the first tick, and changes outside it, such as the
        // clock's, do not count.
        const platform::Rect box = at("her").stageBounds();
        auto before = platform::collectDrawList(platform::Runtime::get().stage());
        for (int i = 0; i < n; ++i) {
            ticks(1);
            auto after = platform::collectDrawList(platform::Runtime::get().stage());
            for (const auto& area : platform::changedAreas(before, after)) {
                // Returns at the first change, so fewer than n ticks may have run when the answer
                // is true.
                if (!area.intersected(box).empty()) return true;
            }
            // Moves the reference on, so each comparison spans a single tick.
            before = std::move(after);
        }
        return false;
    }

    double startX_ = 0;
};

TEST_F(Level15Test, NothingRunsBeforePlay)
{
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"STOP_MUSIC", 0, ""}}));
    tap("z_her");
    tap("z_slon1");
    tap("z_slon2");
    // Longer than the 850 frames of the video and the 40 up to the fail, so a clock running
    // without play would have ended in "Loose".
    ticks(1000);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(frame("slon1"), 1);
    EXPECT_EQ(frame("timeline"), 1);
    EXPECT_EQ(scene().currentFrame(), 1);
    EXPECT_TRUE(events().empty());
}

// The paused video is a still picture: the presenter moves only once Play starts her talking.
TEST_F(Level15Test, ThePresenterTalksOnlyOncePlayIsPressed)
{
    ticks(20);   // the picture has dimmed into the pause
    EXPECT_FALSE(presenterMovesWithin(200));
    play();
    ticks(15);   // the dimming has lifted
    EXPECT_TRUE(presenterMovesWithin(50));
    EXPECT_EQ(frame("her"), 1) << "she talks";
}

TEST_F(Level15Test, PlayStartsTheVideoAndItsClock)
{
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    clearTrace();
    play();
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"CHANGE_FON_MUSIC", 35, ""},
                                                {"MUSIC_FUNCTION", 35, "s15_fon"},
                                                {"GAME_DOP_CH", 6, "s15_fonvoice"}}));
    EXPECT_EQ(frame("timeline"), 2);
    EXPECT_EQ(clockText(), "01");
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_EQ(level_->HINT, 1);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    EXPECT_FALSE(at("z_butplay").buttonMode);
    tap("z_butplay");
    EXPECT_EQ(level_->otchet, 100) << "play takes one tap";

    // Ticks after play -> timeline frame and clock text.
    struct Step {
        int ticks;
        int frame;
        const char* text;
    };
    // The timeline moves on every 50 ticks: its frame is ticks / 50 + 2 and the text shows one
    // less. So 400 gives frame 10 and "09", while 849 gives 16 + 2 = 18 and "17".
    const Step steps[] = {{49, 2, "01"}, {50, 3, "02"}, {400, 10, "09"}, {450, 11, "10"}, {849, 18, "17"}};
    int done = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.ticks);
        // The table holds totals since play, so only the difference is run: a single tick from 49
        // to 50.
        ticks(s.ticks - done);
        done = s.ticks;
        EXPECT_EQ(frame("timeline"), s.frame);
        EXPECT_EQ(clockText(), s.text);
    }
    EXPECT_EQ(effects(), (std::vector<int>{110}));
    EXPECT_EQ(sounds("PLAY_PROMO").front().cls, "s15_mee");
}

TEST_F(Level15Test, VideoEndLosesWithTheEndPictureOfTheProgress)
{
    struct Case {
        const char* what;
        int elephants;   // counted elephant taps after the swipe; -1: no swipe
        int sceneFrame;
        bool herVisible;
    };
    const Case cases[] = {
        {"nothing done", -1, 1, false},
        {"swipe only", 0, 3, true},
        {"swipe and one elephant", 1, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStage();
        play();
        if (c.elephants >= 0) swipe();
        if (c.elephants >= 1) tap("z_slon1");
        // 100 + 849 = 949, the video's last frame. The swipe and the elephant tap take no frames,
        // so all three cases end on the same tick.
        ticks(849);
        EXPECT_EQ(level_->otchet, 949);
        ticks(1);
        EXPECT_EQ(level_->otchet, 3000);
        EXPECT_EQ(frame("timeline"), 19);
        EXPECT_EQ(clockText(), "18");
        EXPECT_EQ(scene().currentFrame(), c.sceneFrame);
        EXPECT_EQ(at("her").visible, c.herVisible);
        EXPECT_TRUE(PhisicConstants::HINTS_BOO);
        for (const char* zone : {"z_her", "z_slon1", "z_slon2"}) EXPECT_FALSE(at(zone).buttonMode) << zone;
        auto s = sounds();
        ASSERT_GE(s.size(), 2u);
        EXPECT_EQ(s[s.size() - 2].op, "STOP_GAME_DOP_CH");
        EXPECT_EQ(s.back().op, "STOP_MUSIC");
        const auto played = effects().size();
        tap("z_slon2");
        EXPECT_EQ(effects().size(), played);
        EXPECT_EQ(ticksUntilEvent("Loose"), 40);
        ticks(100);
        EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
    }
}

TEST_F(Level15Test, ShortDragsSnapBackAndToggleTheVoice)
{
    play();
    clearTrace();
    // The limit itself on both sides, and a clearly short drag.
    for (double dx : {300.0, -300.0, 120.0}) {
        SCOPED_TRACE(dx);
        auto p = drag(dx);
        EXPECT_DOUBLE_EQ(at("her").x, startX_ + dx) << "she follows the finger";
        EXPECT_EQ(level_->SOST, 0) << "exactly 300 px is not a swipe";
        // Released anywhere on the scene, not on her.
        platform::Runtime::get().mouseUp(p.x + dx, 100);
        EXPECT_DOUBLE_EQ(at("her").x, startX_);
    }
    EXPECT_EQ(frame("her"), 2);
    // Three releases toggle the voice three times: off, on, off. That leaves her silent on frame
    // 2.
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"STOP_GAME_DOP_CH", 0, ""},
                                                {"GAME_DOP_CH", 6, "s15_fonvoice"},
                                                {"STOP_GAME_DOP_CH", 0, ""}}));
    EXPECT_TRUE(effects().empty());
}

TEST_F(Level15Test, SwipeSlidesHerOutTowardsItsSide)
{
    for (double dx : {301.0, -301.0}) {
        SCOPED_TRACE(dx);
        freshStage();
        play();
        clearTrace();
        auto p = drag(dx);
        // The slide is measured from where the swipe caught her, not from startX_. At 30 px a
        // frame, 50 frames carry her 1500 px towards the side of the swipe.
        const double swipedAt = at("her").x;
        EXPECT_EQ(level_->SOST, 1);
        EXPECT_EQ(level_->HINT, 2);
        EXPECT_EQ(effects(), (std::vector<int>{105}));
        EXPECT_EQ(sounds().back().op, "STOP_GAME_DOP_CH");
        EXPECT_FALSE(at("z_her").buttonMode);
        // Brings the pointer back to the press point and lets go there. A drag still running would
        // pull her along or snap her back.
        platform::Runtime::get().mouseMove(p.x, p.y);
        platform::Runtime::get().mouseUp(p.x, p.y);
        EXPECT_DOUBLE_EQ(at("her").x, swipedAt) << "the drag is over: no snap back";
        const double dir = dx > 0 ? 1 : -1;
        ticks(1);
        EXPECT_DOUBLE_EQ(at("her").x, swipedAt + 30 * dir);
        ticks(49);
        EXPECT_DOUBLE_EQ(at("her").x, swipedAt + 1500 * dir);
        EXPECT_EQ(level_->r1, 0);
        ticks(10);
        EXPECT_DOUBLE_EQ(at("her").x, swipedAt + 1500 * dir);
    }
}

TEST_F(Level15Test, ElephantsOnlyJumpBeforeTheSwipe)
{
    play();
    tap("z_slon1");
    EXPECT_EQ(frame("slon1"), 2);
    ticks(20);
    // Frame 11 is the rest after a plain jump. The next frame, 12, belongs to the counted tap
    // after a swipe.
    EXPECT_EQ(frame("slon1"), 11);
    tap("z_slon1");
    tap("z_slon2");
    EXPECT_EQ(frame("slon2"), 2);
    EXPECT_EQ(effects(), (std::vector<int>{106, 106, 373}));
    EXPECT_EQ(sounds("PLAY_PROMO").back().cls, "s15_slonjump2");
    EXPECT_EQ(level_->SOST, 0);
    EXPECT_TRUE(at("z_slon1").buttonMode);
}

TEST_F(Level15Test, SwipeAndBothElephantsWinInEitherOrder)
{
    struct Case {
        const char* first;
        const char* second;
        // The hint names the first elephant until it is counted: tapping z_slon1 moves it from 2
        // to 3, while tapping z_slon2 first leaves it at 2.
        int hintAfterFirst;
        std::vector<int> effects;
    };
    const Case cases[] = {
        {"z_slon1", "z_slon2", 3, {105, 107, 108, 109}},
        {"z_slon2", "z_slon1", 2, {105, 108, 107, 109}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        freshStage();
        play();
        ticks(100);
        swipe();
        tap(c.first);
        EXPECT_EQ(level_->SOST, 2);
        EXPECT_EQ(level_->HINT, c.hintAfterFirst);
        EXPECT_FALSE(at(c.first).buttonMode);
        tap(c.first);
        EXPECT_EQ(level_->SOST, 2) << "a counted elephant is dead";
        tap(c.second);
        EXPECT_EQ(level_->otchet, 2000);
        EXPECT_EQ(level_->HINT, -1);
        EXPECT_TRUE(PhisicConstants::HINTS_BOO);
        // Skips the "z_" of the zone's name to get the clip's: "z_slon2" becomes "slon2".
        EXPECT_EQ(frame(c.second + 2), 12) << "the elephant's counted tap";
        const int clockFrame = frame("timeline");
        // The closing laugh, effect 109, and pers_final start on the 100th frame after the
        // deciding tap, and the win comes 70 later. A clock still running would have moved two
        // frames on by then.
        ticks(99);
        EXPECT_EQ(frame("pers_final"), 1);
        ticks(1);
        EXPECT_EQ(frame("pers_final"), 2);
        EXPECT_EQ(frame("timeline"), clockFrame) << "the clock stops with the win";
        EXPECT_EQ(effects(), c.effects);
        EXPECT_EQ(ticksUntilEvent("Win"), 70);
        ticks(1000);
        EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
    }
}

TEST_F(Level15Test, EachFurtherTapOnTheLastElephantRestartsTheWinningSequence)
{
    play();
    swipe();
    tap("z_slon1");
    tap("z_slon2");
    // Past the laugh at 100 but short of the win at 170. The extra tap puts otchet back to 2000,
    // so the full 170 frames run again and the laugh repeats.
    ticks(150);
    tap("z_slon2");
    EXPECT_EQ(level_->otchet, 2000);
    EXPECT_EQ(level_->SOST, 4);
    EXPECT_EQ(effects(), (std::vector<int>{105, 107, 108, 109, 108}));
    EXPECT_EQ(ticksUntilEvent("Win"), 170);
    EXPECT_EQ(effects(), (std::vector<int>{105, 107, 108, 109, 108, 109})) << "the laugh comes again";
}

TEST_F(Level15Test, DecidingTapOnTheLastFrameOfTheVideoStillWins)
{
    play();
    swipe();
    tap("z_slon1");
    // One more tick would end the video. The tap comes before it and replaces 949 with 2000, so
    // the end is never reached.
    ticks(849);
    ASSERT_EQ(level_->otchet, 949);
    tap("z_slon2");
    EXPECT_EQ(ticksUntilEvent("Win"), 170);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
}

TEST_F(Level15Test, DecidingTapAfterTheVideoEndedIsDead)
{
    play();
    swipe();
    tap("z_slon1");
    // The 850th tick has ended the video and switched the zones off, so the tap leaves SOST at 2.
    ticks(850);
    tap("z_slon2");
    EXPECT_EQ(level_->SOST, 2);
    EXPECT_EQ(ticksUntilEvent("Loose"), 40);
}

TEST_F(Level15Test, DestroyStopsTheVoiceLoop)
{
    play();
    ticks(10);
    clearTrace();
    destroy();
    EXPECT_EQ(layer_->numChildren(), 0);
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"STOP_GAME_DOP_CH", 0, ""}}));
    // 840 frames of the video were left and the fail comes 40 after its end, so a counter that
    // survived the teardown would have raised "Loose" within this span.
    ticks(1000);
    EXPECT_TRUE(events().empty());
}

} // namespace
} // namespace levels_test
