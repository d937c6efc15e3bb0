// Position 7: the two phones and the blender.
#include "LevelFixture.h"

namespace levels_test {
namespace {

// Plays the level frame by frame through its winning and losing roads by tapping the two phones
// and the blender. The old phone takes three taps to drop into the blender and the new one a
// single tap; the phones may go in either order, and the blender answers once the new phone is in.
// Its first tap closes it and the second runs it, ending in Win with the old phone inside and in
// Loose without it. The three helpers each make one tap and wait out its pause, because a tap made
// during a pause is dropped.
class Level24Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(24);
    }

    // One tap on the old phone and the pause after it (20 frames, 50 for the drop).
    void nokla()
    {
        // Read before the tap, because the tap itself moves SOST on: at 2 the coming tap is the
        // third one, the drop with its longer pause.
        const bool drop = level_->SOST == 2;
        tap("z_nokla");
        ticks(drop ? 50 : 20);
        // A failed ASSERT here leaves only this helper; the calling test is marked failed but runs
        // on.
        ASSERT_EQ(level_->otchet, 0);
    }
    void ifon()
    {
        tap("z_ifon");
        ticks(20);
        ASSERT_EQ(level_->otchet, 0);
    }
    void closeBlender()
    {
        tap("z_blender");
        ticks(20);
        ASSERT_EQ(level_->otchet, 0);
    }
};

TEST_F(Level24Test, OldPhoneInTheBlenderBlowsItUp)
{
    EXPECT_TRUE(sounds().empty()) << "the level leaves the music to the shell";
    EXPECT_FALSE(at("z_blender").buttonMode);

    tap("z_nokla");
    EXPECT_EQ(frame("noklaphone"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 163, "s24_open1"}));
    // One frame short of the 20-frame pause, so both phones must still ignore a tap; the next tick
    // ends it.
    ticks(19);
    tap("z_nokla");
    tap("z_ifon");
    EXPECT_EQ(level_->SOST, 1) << "taps in the pause are dropped";
    EXPECT_EQ(effects(), (std::vector<int>{163}));
    ticks(1);
    tap("z_nokla");
    EXPECT_EQ(frame("noklaphone"), 3);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 164, "s24_open2"}));
    ticks(20);

    tap("z_nokla");
    EXPECT_EQ(frame("noklaphone"), 4);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 165, "s24_nokladrop"}));
    EXPECT_FALSE(at("z_nokla").buttonMode);
    EXPECT_EQ(level_->HINT, 1) << "the new phone is next";
    // The old phone lands inside the blender on frame 26 of its drop, and the remaining 24 frames
    // complete the 50.
    ticks(25);
    EXPECT_EQ(frame("blender.tel1"), 1);
    ticks(1);
    EXPECT_EQ(frame("blender.tel1"), 2);
    ticks(23);
    tap("z_ifon");
    EXPECT_EQ(effects().size(), 3u) << "still in the drop";
    ticks(1);
    EXPECT_EQ(frame("noklaphone"), 32);

    tap("z_ifon");
    EXPECT_EQ(frame("her"), 2);
    EXPECT_EQ(frame("blender.tel2"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 166, "s24_ifondrop"}));
    EXPECT_TRUE(at("z_blender").buttonMode);
    EXPECT_EQ(level_->HINT, 2);
    ticks(20);

    tap("z_blender");
    EXPECT_EQ(frame("blender"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 167, "s24_blendclose"}));
    // Closing keeps the hint step at 2, since the next tap is on the blender too.
    EXPECT_EQ(level_->HINT, 2);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    ticks(20);
    EXPECT_EQ(frame("blender"), 10);

    tap("z_blender");
    EXPECT_EQ(frame("blender"), 14);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 168, "s24_blend1"}));
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    EXPECT_EQ(level_->HINT, -1);
    for (const char* zone : {"z_nokla", "z_ifon", "z_blender"}) EXPECT_FALSE(at(zone).buttonMode) << zone;
    // From the second blender tap the checkpoints fall at 75, 150 and 171 frames, and Win comes 80
    // later, at 251.
    ticks(75);
    EXPECT_EQ(frame("blender"), 15);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 171, "s24_blend3"}));
    ticks(75);
    EXPECT_EQ(frame("explosion"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 172, "s24_blow"}));
    ticks(20);
    EXPECT_EQ(scene().currentFrame(), 1);
    ticks(1);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(ticksUntilEvent("Win"), 80);
    ticks(300);
    EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
    // The full list also proves that 169 and 170, heard on the losing road, stay out of a win.
    EXPECT_EQ(effects(), (std::vector<int>{163, 164, 165, 166, 167, 168, 171, 172}));
}

TEST_F(Level24Test, NewPhoneFirstThenTheOldOneStillWins)
{
    ifon();
    EXPECT_EQ(level_->HINT, 0) << "the new phone alone does not move the hint on";
    nokla();
    nokla();
    nokla();
    // The third tap takes the hint from 0 straight to 2, as the new phone's step is already done.
    EXPECT_EQ(level_->HINT, 2) << "the blender is next";
    closeBlender();
    tap("z_blender");
    EXPECT_EQ(frame("blender"), 14);
    EXPECT_EQ(ticksUntilEvent("Win"), 251);
}

TEST_F(Level24Test, BlenderWithoutTheOldPhoneLoses)
{
    // Two is the highest count that leaves the old phone outside; a third tap would drop it in.
    for (int opened : {0, 1, 2}) {
        SCOPED_TRACE(opened);
        freshStage();
        ifon();
        for (int i = 0; i < opened; ++i) nokla();
        // Forgets the phones' sounds, so the list checked below starts with the blender closing at
        // 167.
        clearTrace();
        tap("z_blender");
        EXPECT_EQ(level_->HINT, -1);
        EXPECT_TRUE(PhisicConstants::HINTS_BOO) << "hidden and locked: the win is out of reach";
        EXPECT_FALSE(at("z_nokla").buttonMode);
        // With the closing pause over, the ignored tap below can't be put down to the pause.
        ticks(20);
        tap("z_nokla");
        EXPECT_EQ(level_->SOST, opened) << "the old phone is shut out";

        tap("z_blender");
        EXPECT_EQ(frame("blender"), 11);
        ticks(75);
        EXPECT_EQ(frame("blender"), 12);
        ticks(75);
        EXPECT_EQ(frame("blender"), 13);
        ticks(19);
        EXPECT_EQ(frame("her"), 20);
        ticks(1);
        EXPECT_EQ(frame("her"), 21);
        EXPECT_EQ(effects(), (std::vector<int>{167, 168, 169, 170}));
        EXPECT_EQ(sounds("PLAY_PROMO").back().cls, "s24_hersmeh");
        // 75 + 75 + 20 frames have passed since the second blender tap, so Loose comes 240 frames
        // after it.
        EXPECT_EQ(ticksUntilEvent("Loose"), 70);
        EXPECT_EQ(frame("explosion"), 1);
        ticks(300);
        EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
    }
}

TEST_F(Level24Test, BlenderIsDeadUntilTheNewPhoneIsIn)
{
    nokla();
    nokla();
    nokla();
    tap("z_blender");
    EXPECT_EQ(level_->r1, 0);
    EXPECT_EQ(frame("blender"), 1);
    // The ignored tap must leave no sound either: only the old phone's three are there.
    EXPECT_EQ(effects(), (std::vector<int>{163, 164, 165}));
}

TEST_F(Level24Test, HintFollowsThePhones)
{
    requestHint();
    // The hint clip shows step n on frame n + 2 and hides on frame 1, so steps 0, 1 and 2 appear
    // as frames 2, 3 and 4.
    EXPECT_EQ(hintFrame(), 2);
    tap("z_nokla");
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    EXPECT_EQ(level_->HINT, 0) << "the old phone is still the step";
    ticks(20);
    nokla();
    nokla();
    requestHint();
    EXPECT_EQ(hintFrame(), 3);
    tap("z_ifon");
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_EQ(level_->HINT, 2);
    ticks(20);
    requestHint();
    EXPECT_EQ(hintFrame(), 4);
}

TEST_F(Level24Test, DestroyDuringTheOutroEndsIt)
{
    nokla();
    nokla();
    nokla();
    ifon();
    closeBlender();
    tap("z_blender");
    // Stops between the checkpoints at 75 and 150, with the explosion, the scene change and Win
    // still to come; the 300 frames after the teardown would cover them all.
    ticks(100);
    clearTrace();
    destroy();
    EXPECT_EQ(layer_->numChildren(), 0);
    EXPECT_EQ(level_->_sprite, nullptr);
    ticks(300);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(sounds().empty()) << "no checkpoint of the outro runs after the teardown";
}

} // namespace
} // namespace levels_test
