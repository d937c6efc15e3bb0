// Position 9: each singer's act and the juror who turns away from it.
#include "LevelFixture.h"

namespace levels_test {
namespace {

// Plays stage 13 from a tap on a singer, or on z_vokalo, and checks how the stage, jurors and
// Gnorp clips move against the frame count. A singer first walks on, then waits for the start
// zone, and only that second tap begins the act and the juror's turn.
class Level13Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(13);
    }
};

TEST_F(Level13Test, EachSingerWalksOnPerformsAndHisJurorTurns)
{
    struct Case {
        const char* singer;
        const char* juror;
        int walksOn;    // the stage frame the walk starts from
        int performs;   // the stage frame of the act
        int show;       // the act's effect
    };
    const Case cases[] = {
        {"artists.z_singer1", "juri1", 27, 38, 93},
        {"artists.z_singer2", "juri2", 39, 50, 94},
        {"artists.z_singer3", "juri3", 51, 62, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.singer);
        freshStage();
        tap(c.singer);
        // The walk's first frame still shows after 40 frames, and ten more bring the waiting pose,
        // for example 27 to 37. The act starts on the next frame, 38.
        ticks(40);
        EXPECT_EQ(frame("artists"), c.walksOn);
        ticks(10);
        EXPECT_EQ(frame("artists"), c.walksOn + 10) << "ready, waiting for the start";
        tap("artists.z_art_start");
        tap("artists.z_art_start");
        EXPECT_EQ(frame("artists"), c.performs);
        EXPECT_EQ(frame(c.juror), 3);
        EXPECT_EQ(frame("gnorp"), 1) << "the Gnorp watches the act calmly";
        ticks(100);
        // After the act the stage is back on the waiting frame, 37 for the first singer.
        EXPECT_EQ(frame("artists"), c.performs - 1);
        ticks(50);
        EXPECT_EQ(frame(c.juror), 4);
        EXPECT_EQ(frame("gnorp"), 3) << "the Gnorp cries as the juror turns away";
        for (const char* other : {"juri1", "juri2", "juri3"}) {
            if (std::string_view(other) != c.juror) {
                EXPECT_EQ(frame(other), 1) << other;
            }
        }
        EXPECT_EQ(effects(), (std::vector<int>{90, 91, 92, c.show, 96, 97})) << "the start zone takes one tap";
        // 100 + 50 + 90 frames: the fail comes 240 frames after the start tap.
        EXPECT_EQ(ticksUntilEvent("Loose"), 90);
    }
}

TEST_F(Level13Test, TheGnorpCheersWhenTheJurorsTurnToTheMan)
{
    tap("z_vokalo");
    ticks(99);
    EXPECT_EQ(frame("gnorp"), 1);
    EXPECT_EQ(frame("juri2"), 3);
    ticks(1);
    EXPECT_EQ(frame("gnorp"), 2);
    EXPECT_EQ(frame("juri2"), 4);
    ticks(200);
    EXPECT_EQ(frame("gnorp"), 2) << "and keeps cheering until the final tap";
}

} // namespace
} // namespace levels_test
