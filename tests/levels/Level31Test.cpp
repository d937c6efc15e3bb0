// Position 12: the door and the leg, and which of their states the Gnorp wins from.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level31Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(31);
    }
};

// Taps on the door ("d") and the leg ("l"), each followed by enough frames for the leg to come to rest; then
// where the door, the leg and the hint step stand, and what a tap on the Gnorp leads to.
TEST_F(Level31Test, DoorAndLegStatesAndTheGnorpsOutcome)
{
    struct Case {
        const char* taps;
        int door;
        int leg;
        int hint;
        bool wins;
    };
    const Case cases[] = {
        {"", 1, 1, 0, false},
        {"d", 2, 1, 1, false},
        {"dl", 2, 10, 2, true},
        {"dld", 2, 10, 2, true},     // the door is not closed on the leg
        {"dll", 2, 19, 1, false},
        {"dlll", 2, 10, 2, true},
        {"dd", 1, 1, 0, false},
        {"l", 1, 27, 0, false},      // out at the closed door: no hint step
        {"ld", 2, 27, 1, false},     // opening the door afterwards does not help
        {"ldd", 1, 27, 0, false},
        {"ll", 1, 35, 1, false},     // back in: hint step 1 even with the door closed
        {"ldll", 2, 10, 2, true},    // in and out again through the open door
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        freshStage();
        for (const char* t = c.taps; *t; ++t) {
            tap(*t == 'd' ? "z_door" : "z_but4");
            ticks(12);
        }
        EXPECT_EQ(frame("train.door"), c.door);
        EXPECT_EQ(frame("train.leg"), c.leg);
        EXPECT_EQ(level_->HINT, c.hint);
        tap("z_but1");
        EXPECT_EQ(level_->HINT, -1);
        EXPECT_TRUE(PhisicConstants::HINTS_BOO) << "the hint is locked for the outro";
        EXPECT_EQ(frame("train.gnorp"), c.wins ? 96 : 2);
        EXPECT_EQ(ticksUntilEvent(c.wins ? "Win" : "Loose"), c.wins ? 190 : 110);
    }
}

// While a gag runs the door, the Gnorp, the bird and the song wait; the horn and the leg do not.
TEST_F(Level31Test, DuringAGagOnlyTheHornAndTheLegAnswer)
{
    tap("but3");
    ticks(10);
    clearTrace();
    for (const char* zone : {"z_door", "z_but1", "but3", "but5", "but2", "z_but4"}) tap(zone);
    EXPECT_EQ(effects(), (std::vector<int>{221, 225}));
    EXPECT_EQ(frame("train.door"), 1);
    EXPECT_EQ(level_->SOST, 1);
    ticks(15);
    EXPECT_EQ(frame("train.her"), 4);
    ticks(65);
    EXPECT_EQ(frame("train.her"), 1);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(frame("train.bird"), 1) << "the bird's gag is over and at rest";
    EXPECT_EQ(frame("train.gudok"), 1) << "the horn is over and at rest";
    tap("but5");
    EXPECT_EQ(frame("train.her"), 3);
    ticks(100);
    EXPECT_EQ(frame("train.her"), 1);
    EXPECT_EQ(level_->otchet, 0);
}

// The Gnorp's bump in the fail makes the driver laugh and the bird start up; the bird comes back to its perch.
// The win leaves both at rest until the driver's own laugh at the end.
TEST_F(Level31Test, TheFailsBumpMakesTheDriverLaughAndTheBirdStart)
{
    tap("z_but1");
    ticks(9);
    EXPECT_EQ(frame("train.her"), 1);
    EXPECT_EQ(frame("train.bird.perch"), 1);
    ticks(1);
    EXPECT_EQ(frame("train.her"), 2);
    EXPECT_EQ(frame("train.bird.perch"), 2);
    ticks(50);
    EXPECT_EQ(frame("train.bird.perch"), 1) << "the bird is back on its perch";
    EXPECT_EQ(frame("train.her"), 2);

    freshStage();
    tap("z_door");
    tap("z_but4");
    ticks(12);
    tap("z_but1");
    ticks(69);
    EXPECT_EQ(frame("train.her"), 1);
    EXPECT_EQ(frame("train.bird.perch"), 1);
}

} // namespace
} // namespace levels_test
