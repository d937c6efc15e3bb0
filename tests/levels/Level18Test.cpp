// Position 39: the winning window of square 1 and the random short reaction.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level18Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(18);
    }
};

// The long laugh after an even tap lasts 180 frames; square 1 wins on its last frame and only plays after.
TEST_F(Level18Test, SquareOneWinsOnlyInsideTheLongLaugh)
{
    struct Case {
        int waited;   // frames after the even tap
        bool wins;
    };
    const Case cases[] = {{0, true}, {179, true}, {180, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "square 1 tapped " << c.waited << " frames into the laugh");
        tap("z_kvad2");
        ticks(55);
        ASSERT_EQ(level_->otchet, 0) << "the short reaction is over";
        tap("z_kvad3");
        ASSERT_EQ(level_->otchet, 1500);
        ticks(c.waited);
        tap("z_kvad1");
        if (c.wins) {
            EXPECT_EQ(level_->otchet, 3000);
            EXPECT_EQ(frame("kvad1"), 1) << "the winning tap does not play the square";
            EXPECT_EQ(ticksUntilEvent("Win"), 94);
        } else {
            EXPECT_EQ(level_->otchet, 0);
            EXPECT_EQ(frame("kvad1"), 2);
            EXPECT_EQ(effects().back(), 129);
            EXPECT_EQ(ticksUntilEvent("Win", 300), std::nullopt);
        }
        freshStage();
    }
}

// The tenth tap on squares 2-5 loses, and she laughs at it until the end.
TEST_F(Level18Test, TheTenthTapLosesWithHerLaughing)
{
    for (int i = 1; i < 10; ++i) {
        tap("z_kvad2");
        ticks(i % 2 ? 56 : 181);   // the short reaction or the long laugh, to rest again
    }
    ASSERT_EQ(level_->otchet, 0);
    ASSERT_EQ(frame("her"), 1);
    tap("z_kvad2");
    EXPECT_EQ(level_->otchet, 500);
    EXPECT_EQ(frame("her"), 3);
    EXPECT_EQ(ticksUntilEvent("Loose"), 50);
    EXPECT_EQ(frame("her"), 3);
}

// At the tenth tap the Gnorp in box 1 pushes its door open and cries to the end, also when box 1 was just
// popping up: the box comes back to rest with the Gnorp crying in it.
TEST_F(Level18Test, TheTenthTapMakesTheGnorpInBoxOneCry)
{
    for (const bool boxOnePopping : {false, true}) {
        SCOPED_TRACE(boxOnePopping ? "box 1 popping up" : "box 1 at rest");
        freshStage();
        for (int i = 1; i < 10; ++i) {
            tap("z_kvad2");
            ticks(i % 2 ? 56 : 181);
        }
        EXPECT_EQ(frame("kvad1.inside"), 1);
        if (boxOnePopping) tap("z_kvad1");
        tap("z_kvad2");
        EXPECT_EQ(frame("kvad1.inside"), 2);
        ticks(20);
        EXPECT_EQ(frame("kvad1"), 1);
        EXPECT_EQ(frame("kvad1.inside"), 18) << "crying on";
        EXPECT_EQ(clip("kvad1.inside").alpha, 1);
    }
}

// The odd taps draw the giggle (her frame 3, effect 123) or the talk (frame 2, effect 127) with equal odds:
// over a few seeds both come up, and either ends at rest after 55 frames with the puzzle unchanged.
TEST_F(Level18Test, ShortReactionIsDrawnAtRandomAndEndsAtRestEitherWay)
{
    bool giggled = false, talked = false;
    for (std::uint64_t seed = 1; seed <= 16 && !(giggled && talked); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        platform::Runtime::get().seed(seed);
        tap("z_kvad4");
        ASSERT_TRUE(level_->otchet == 1000 || level_->otchet == 2000);
        EXPECT_EQ(level_->SOST, 0) << "the draw leaves no step behind";
        const bool talks = level_->otchet == 2000;
        ticks(30);
        EXPECT_EQ(frame("her"), talks ? 2 : 3);
        EXPECT_EQ(effects().back(), talks ? 127 : 123);
        ticks(24);
        EXPECT_NE(level_->otchet, 0);
        ticks(1);
        EXPECT_EQ(level_->otchet, 0);
        EXPECT_EQ(frame("her"), 1);
        (talks ? talked : giggled) = true;
        freshStage();
    }
    EXPECT_TRUE(giggled);
    EXPECT_TRUE(talked);
}

} // namespace
} // namespace levels_test
