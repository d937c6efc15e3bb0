// Position 2: the laughing orange, its peel and the Gnorp.
#include "LevelFixture.h"

namespace levels_test {
namespace {

// Plays stage 11 by taps and counted frames, then checks clip frames, sound calls, hint state and
// the counters SOST and otchet. Stem taps on z_cherenok raise SOST from 0 to 3, each followed by a
// ten-frame pause, and a fourth one ends in "Loose". A tap on z_gnorp ends in "Win" instead, and a
// tap on z_orange only blocks the stage for its laugh.
class Level11Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(11);
    }

    // Peels one strip and waits out the pause after it.
    void peel()
    {
        tap("z_cherenok");
        // Nine frames are too few: the next stem tap would still be dropped, and a row of peel()
        // calls would lose strips.
        ticks(10);
    }
};

TEST_F(Level11Test, StartsTheFearfulLoop)
{
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"GAME_DOP_CH", 18, "s11_strah"}}));
    EXPECT_EQ(frame("orange"), 1);
}

TEST_F(Level11Test, OrangeLaughsForFiftyFramesAndChangesNothing)
{
    tap("z_orange");
    EXPECT_EQ(frame("orange"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO"), (std::vector<SoundCall>{{"PLAY_PROMO", 78, "s11_smehorange"}}));
    tap("z_cherenok");
    tap("z_gnorp");
    EXPECT_EQ(effects(), (std::vector<int>{78})) << "taps during the laugh are dropped";
    ticks(49);
    EXPECT_EQ(frame("orange"), 2);
    ticks(1);
    EXPECT_EQ(frame("orange"), 1);
    EXPECT_EQ(level_->SOST, 0);
    EXPECT_EQ(level_->otchet, 0);
    tap("z_orange");
    EXPECT_EQ(effects(), (std::vector<int>{78, 78}));
}

TEST_F(Level11Test, EachStemTapPeelsOneStripAndAcceptsTheNextTenFramesLater)
{
    for (int strip = 1; strip <= 3; ++strip) {
        SCOPED_TRACE(strip);
        tap("z_cherenok");
        EXPECT_EQ(frame("orange.kozhura"), 10 * (strip - 1) + 2);
        EXPECT_EQ(level_->SOST, strip);
        // Nine frames plus one bracket the pause: the tap after nine is dropped, while the loop's
        // next one, right after the tenth, counts.
        ticks(9);
        tap("z_cherenok");
        EXPECT_EQ(level_->SOST, strip) << "still in the pause";
        ticks(1);
    }
    // Strip 3 starts on 10 * 2 + 2 = 22 and is due on 31 within the ten frames already run. These
    // twenty more show that it does not slide on into 32, where the fourth strip begins.
    ticks(20);
    EXPECT_EQ(frame("orange.kozhura"), 31) << "the third strip ends on its stop";
    EXPECT_EQ(effects(), (std::vector<int>{80, 80, 80}));
    EXPECT_EQ(sounds("PLAY_PROMO").front().cls, "s11_chistit");
    EXPECT_TRUE(events().empty());
}

TEST_F(Level11Test, FourthStripLoses)
{
    for (int i = 0; i < 3; ++i) peel();
    tap("z_cherenok");
    EXPECT_EQ(frame("orange.kozhura"), 32);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    tap("z_gnorp");
    tap("z_orange");
    EXPECT_EQ(effects(), (std::vector<int>{80, 80, 80, 80})) << "no zone reacts after the fourth strip";
    ticks(10);
    EXPECT_EQ(frame("orange"), 3);
    EXPECT_EQ(frame("orange.kozhura"), 41);
    auto snd = sounds();
    ASSERT_GE(snd.size(), 2u);
    EXPECT_EQ(snd[snd.size() - 2], (SoundCall{"STOP_GAME_DOP_CH", 0, ""}));
    EXPECT_EQ(snd.back(), (SoundCall{"PLAY_PROMO", 81, "s11_end"}));
    // With the ten frames already run, the fail comes 150 frames after the fourth tap.
    EXPECT_EQ(ticksUntilEvent("Loose"), 140);
    EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
}

TEST_F(Level11Test, GnorpWinsWithPeeledStripsLeftAsTheyAre)
{
    for (int i = 0; i < 3; ++i) peel();
    // Drops the start loop and the peeling effects, so the lists below hold only what the Gnorp's
    // tap causes.
    clearTrace();
    tap("z_gnorp");
    EXPECT_EQ(frame("orange"), 4);
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"PLAY_PROMO", 79, "s11_lose"}, {"STOP_GAME_DOP_CH", 0, ""}}));
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    tap("z_cherenok");
    EXPECT_EQ(level_->SOST, 3);
    ticks(24);
    EXPECT_EQ(frame("orange"), 4);
    ticks(1);
    EXPECT_EQ(frame("orange"), 5);
    ticks(49);
    EXPECT_EQ(effects(), (std::vector<int>{79}));
    ticks(1);
    EXPECT_EQ(effects(), (std::vector<int>{79, 78}));
    // 24 + 1 + 49 + 1 = 75 frames have passed since the tap, so the win comes at frame 150.
    EXPECT_EQ(ticksUntilEvent("Win"), 75);
    EXPECT_EQ(frame("orange"), 55);
    EXPECT_EQ(frame("orange.kozhura"), 31);
}

TEST_F(Level11Test, HintIsUnlockedAgainAfterEachOfTheFirstThreeStrips)
{
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    for (int i = 0; i < 3; ++i) {
        tap("z_cherenok");
        EXPECT_EQ(hintFrame(), 1);
        EXPECT_FALSE(PhisicConstants::HINTS_BOO);
        ticks(10);
        requestHint();
        EXPECT_EQ(hintFrame(), 2);
    }
}

TEST_F(Level11Test, TeardownStopsTheLoop)
{
    tap("z_cherenok");
    ticks(3);
    clearTrace();
    destroy();
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"STOP_GAME_DOP_CH", 0, ""}}));
    EXPECT_EQ(layer_->numChildren(), 0);
    // Counts trace lines of every kind, not just sounds, so a late event would show up as well.
    const auto before = traceLines().size();
    ticks(100);
    EXPECT_EQ(traceLines().size(), before) << "nothing runs after the teardown";
}

} // namespace
} // namespace levels_test
