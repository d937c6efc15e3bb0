// Position 5: the spell, the girl's six poses, the trash can, and the sleeper who must not wake.
#include "LevelFixture.h"

namespace levels_test {
namespace {

// Takes stage 14 from the spell through the girl's poses to its two ends. SOST holds the pose from
// 0 to 5, r1 is 1 while the can is open, and otchet is back at 0 once a step is over. The helpers
// build on each other: spell() first, then pose() or posesTo(), and toggleCan() only in pose 5.
// There an open can turns the next tap on the girl into the winning fall, while a closed one sends
// her back to pose 0. A tap on z_her at an idle moment loses.
class Level14Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(14);
    }

    // Casts the spell and waits until the girl answers taps.
    void spell()
    {
        tap("z_girl");
        ticks(15);
        ASSERT_EQ(level_->otchet, 0);
        ASSERT_TRUE(at("girl.z_girls").buttonMode);
    }
    // One tap on the girl and the whole pose change after it (25 frames, for pose 3 as well).
    void pose()
    {
        tap("girl.z_girls");
        ticks(25);
        ASSERT_EQ(level_->otchet, 0);
    }
    // Takes targets from 0 to 5 and taps nothing if the girl is already there. The can must be
    // closed when the way leads past pose 5, since with it open the tap starts the fall instead of
    // a pose change.
    void posesTo(int sost)
    {
        while (level_->SOST != sost) pose();
    }
    void toggleCan()
    {
        tap("z_musorka");
        ticks(15);
        ASSERT_EQ(level_->otchet, 0);
    }
    // The one-shot call may come under any of three classes, so tests check membership here and
    // otherwise compare only the effect number, 100.
    bool isKuku(const std::string& cls) const
    {
        return cls == "s14_kuku1" || cls == "s14_kuku2" || cls == "s14_kuku3";
    }
};

TEST_F(Level14Test, SpellThenFivePosesOpenCanAndSixthTapWins)
{
    EXPECT_TRUE(sounds().empty()) << "the constructor plays nothing";
    tap("z_girl");
    EXPECT_EQ(frame("magic"), 2);
    EXPECT_EQ(effects(), (std::vector<int>{99}));
    EXPECT_FALSE(at("z_girl").buttonMode);
    ticks(9);
    EXPECT_EQ(scene().currentFrame(), 1);
    ticks(1);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(frame("girl"), 2);
    ASSERT_EQ(effects().size(), 2u);
    EXPECT_TRUE(isKuku(sounds("PLAY_PROMO").back().cls)) << sounds("PLAY_PROMO").back();
    // Together with the ten frames above these make 15, the length of the spell. The girl is on
    // the scene from frame 10 but takes taps only from 15.
    ticks(4);
    EXPECT_FALSE(at("girl.z_girls").buttonMode);
    ticks(1);
    EXPECT_TRUE(at("girl.z_girls").buttonMode);
    EXPECT_FALSE(at("z_musorka").buttonMode) << "the can is dead before pose 5";

    // Each tap leaves pose p at 10p + 7 and reaches the next at 10(p + 1) + 2, 15 frames later.
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        tap("girl.z_girls");
        EXPECT_EQ(frame("girl"), 10 * p + 7);
        EXPECT_EQ(level_->SOST, p + 1);
        // From pose 0 the tap jumps to 7, the clip stands on 11 after 14 frames, enters pose 1 on
        // 12 at the 15th and rests on 16 ten frames later.
        ticks(14);
        EXPECT_EQ(frame("girl"), 10 * p + 11) << "rests on the stop after the pose it left";
        ticks(1);
        EXPECT_EQ(frame("girl"), 10 * (p + 1) + 2);
        ticks(10);
        EXPECT_EQ(frame("girl"), 10 * (p + 1) + 6);
    }
    EXPECT_TRUE(at("z_musorka").buttonMode);

    tap("z_musorka");
    EXPECT_EQ(level_->r1, 1);
    EXPECT_EQ(frame("musorka"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 101, "s14_can_open"}));
    ticks(15);
    EXPECT_EQ(frame("musorka"), 8);

    tap("girl.z_girls");
    EXPECT_EQ(frame("girl"), 62) << "the fall replaces the pose change";
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 103, "s14_fall"}));
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    for (const char* zone : {"z_her", "z_musorka", "girl.z_girls"}) EXPECT_FALSE(at(zone).buttonMode) << zone;
    // The list already holds the effects of the whole run, so comparing its length is enough to
    // show that the dead zones add none.
    const auto played = effects().size();
    tap("z_her");
    tap("z_musorka");
    EXPECT_EQ(effects().size(), played) << "every zone is dead during the fall";

    // The sleeper's laugh starts 40 frames after the sixth tap. The win follows 110 later, 150 in
    // all.
    ticks(39);
    EXPECT_EQ(frame("her"), 1);
    ticks(1);
    EXPECT_EQ(frame("her"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO").back(), (SoundCall{"PLAY_PROMO", 104, "s14_hersmeh"}));
    EXPECT_EQ(frame("girl"), 69);
    EXPECT_EQ(ticksUntilEvent("Win"), 110);
    ticks(300);
    EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
}

TEST_F(Level14Test, WakingTheSleeperLosesAtAnyIdleMoment)
{
    struct Case {
        const char* when;
        int poses;      // taps on the girl first (-1: not even the spell)
        bool canOpen;
    };
    const Case cases[] = {
        {"before the spell", -1, false},
        {"right after the spell", 0, false},
        {"between poses", 2, false},
        {"with the can open", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        freshStage();
        // -1 skips the spell altogether, while 0 casts it and then posesTo(0) returns without a
        // tap.
        if (c.poses >= 0) {
            spell();
            posesTo(c.poses);
        }
        if (c.canOpen) toggleCan();
        // Removes the effects of the way here, so that the waking sound, 98, must stand alone
        // below.
        clearTrace();
        EXPECT_EQ(frame("girl.waits"), 1) << "the girl is calm";
        tap("z_her");
        EXPECT_EQ(frame("her"), 8);
        EXPECT_EQ(frame("girl.waits"), 2) << "the girl starts at the waking";
        EXPECT_EQ(effects(), (std::vector<int>{98}));
        EXPECT_TRUE(PhisicConstants::HINTS_BOO) << "hint hidden and locked";
        EXPECT_FALSE(at("z_her").buttonMode);
        EXPECT_FALSE(at("z_musorka").buttonMode);
        EXPECT_FALSE(at("girl.z_girls").buttonMode);
        ticks(16);
        EXPECT_EQ(frame("her"), 24) << "wakes and stops";
        EXPECT_EQ(frame("girl.waits"), 2) << "and she stays frightened";
        // 16 + 84 frames: the fail comes 100 frames after the tap.
        EXPECT_EQ(ticksUntilEvent("Loose"), 84);
        EXPECT_EQ(effects(), (std::vector<int>{98})) << "nothing else plays";
        ticks(200);
        EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
    }
}

TEST_F(Level14Test, SpellZoneTakesOneTapAndSleeperIsIgnoredDuringTheSpell)
{
    tap("z_girl");
    tap("z_girl");
    tap("z_her");
    EXPECT_EQ(effects(), (std::vector<int>{99}));
    ticks(15);
    EXPECT_EQ(events(), (std::vector<std::string>{}));
    EXPECT_TRUE(at("z_her").buttonMode) << "the sleeper stays live";
}

TEST_F(Level14Test, TapsDuringAPoseChangeAreIgnored)
{
    spell();
    tap("girl.z_girls");
    // Ten frames fall inside the 25 of a pose change, so both taps that follow must be dropped.
    ticks(10);
    tap("girl.z_girls");
    tap("z_her");
    EXPECT_EQ(level_->SOST, 1);
    ticks(15);
    EXPECT_EQ(level_->otchet, 0);
    // The spell, the call of pose 0 and the call of pose 1. An accepted second tap would have
    // moved SOST to 2, and one on the sleeper would have added 98.
    EXPECT_EQ(effects(), (std::vector<int>{99, 100, 100}));
    EXPECT_TRUE(events().empty());
}

TEST_F(Level14Test, CuckooLoopRunsFromPoseThreeUntilTheNextTap)
{
    spell();
    posesTo(2);
    clearTrace();
    tap("girl.z_girls");
    EXPECT_EQ(level_->SOST, 3);
    ticks(14);
    EXPECT_TRUE(sounds("GAME_DOP_CH").empty());
    ticks(1);
    EXPECT_EQ(frame("girl"), 32);
    EXPECT_EQ(sounds("GAME_DOP_CH"), (std::vector<SoundCall>{{"GAME_DOP_CH", 5, "s14_kuku4"}}));
    EXPECT_TRUE(effects().empty()) << "pose 3 calls with the loop, not a one-shot";
    // Completes the 25 frames of the change: taps are open again, yet the loop goes on until one
    // arrives.
    ticks(10);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_TRUE(sounds("STOP_GAME_DOP_CH").empty());
    tap("girl.z_girls");
    EXPECT_EQ(sounds("STOP_GAME_DOP_CH").size(), 1u);
}

TEST_F(Level14Test, CanLivesOnlyInPoseFiveAndAClosedCanRestartsTheCycle)
{
    spell();
    posesTo(5);
    EXPECT_TRUE(at("z_musorka").buttonMode);
    // Open, close, open, close: an even number of toggles leaves r1 at 0.
    toggleCan();
    toggleCan();
    toggleCan();
    toggleCan();
    EXPECT_EQ(level_->r1, 0);
    EXPECT_EQ(frame("musorka"), 15) << "closed again";
    // Five poses out of six play effect 100, as pose 3 uses the loop instead. The four toggles add
    // 101 and 102 in turn.
    EXPECT_EQ(effects(), (std::vector<int>{99, 100, 100, 100, 100, 100, 101, 102, 101, 102}));

    tap("girl.z_girls");
    EXPECT_EQ(level_->SOST, 0);
    EXPECT_EQ(frame("girl"), 57);
    EXPECT_FALSE(at("z_musorka").buttonMode);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    EXPECT_EQ(level_->HINT, 1);
    // The closed can sends the clip from 57 to 2. Going on by the usual step would give 62, which
    // is the first frame of the fall.
    ticks(15);
    EXPECT_EQ(frame("girl"), 2) << "back to the first pose";
    ticks(10);
    tap("z_musorka");
    EXPECT_EQ(level_->r1, 0) << "the can is dead away from pose 5";

    posesTo(5);
    EXPECT_TRUE(at("z_musorka").buttonMode) << "and comes back at the next pose 5";
    toggleCan();
    tap("girl.z_girls");
    EXPECT_EQ(frame("girl"), 62);
    EXPECT_EQ(ticksUntilEvent("Win"), 150);
}

TEST_F(Level14Test, HintsFollowTheStepsOnTheSceneAndInsideTheGirl)
{
    // Hint pages live on two clips: steps 0 and 2 show on the scene, step 1 inside the girl. Each
    // check therefore also looks at the other clip, which must stay on frame 1.
    requestHint();
    EXPECT_EQ(hintFrame(), 2) << "step 0 on the scene";
    EXPECT_EQ(frame("girl.hint"), 1);

    tap("z_girl");
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    EXPECT_EQ(level_->HINT, 1);
    ticks(15);
    requestHint();
    EXPECT_EQ(frame("girl.hint"), 2) << "step 1 inside the girl";
    EXPECT_EQ(hintFrame(), 1);

    tap("girl.z_girls");
    EXPECT_EQ(frame("girl.hint"), 1);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    ticks(25);
    posesTo(5);
    EXPECT_EQ(level_->HINT, 2);
    requestHint();
    EXPECT_EQ(hintFrame(), 3) << "step 2 on the scene";
    EXPECT_EQ(frame("girl.hint"), 1);

    // Opening the can swaps the shown page for the girl's own and keeps the lock.
    tap("z_musorka");
    EXPECT_EQ(frame("girl.hint"), 2);
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    EXPECT_EQ(level_->HINT, 1);
    ticks(15);
    tap("z_musorka");
    EXPECT_EQ(level_->HINT, 2);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO) << "closing the can is a step call";
    EXPECT_EQ(frame("girl.hint"), 1);
    ticks(15);

    // With nothing shown, opening the can only records step 1 for the next request.
    tap("z_musorka");
    EXPECT_EQ(frame("girl.hint"), 1);
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_EQ(level_->HINT, 1);
    ticks(15);
    requestHint();
    EXPECT_EQ(frame("girl.hint"), 2);

    tap("girl.z_girls");
    EXPECT_EQ(frame("girl.hint"), 1);
    EXPECT_EQ(hintFrame(), 1);
    // Step -1 goes together with the lock: once the fall has begun there is no step left to hint
    // at.
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO) << "locked for the fall";
}

TEST_F(Level14Test, DestroyMidSequenceStopsTheLoopAndTheCounter)
{
    spell();
    posesTo(3);
    // This tap already stops the loop of pose 3, and the trace is cleared after it, so the stop
    // found below comes from the teardown itself.
    tap("girl.z_girls");
    clearTrace();
    // Taken before destroy() sets _sprite to null, so that the scene's missing parent can still be
    // checked.
    auto scene = level_->_sprite;
    destroy();
    EXPECT_EQ(level_->_sprite, nullptr);
    EXPECT_EQ(scene->parent(), nullptr);
    EXPECT_EQ(layer_->numChildren(), 0);
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"STOP_GAME_DOP_CH", 0, ""}}));
    ticks(300);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(sounds("PLAY_PROMO").empty());
}

} // namespace
} // namespace levels_test
