// Position 42: the fence drag (its 7-pixel steps, the 98-pixel threshold, the sinking after a release) and
// the gate that stays open.
#include "LevelFixture.h"

#include <algorithm>

namespace levels_test {
namespace {

class Level42Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(42);
    }

    // Presses the fence zone and moves the pointer `up` pixels above the press point.
    void pull(double up, const char* zone = "z_zabor1")
    {
        pressAndMove(zone, 0, -up);
    }
    void letGo() { release("z_camera"); }
};

TEST_F(Level42Test, FenceFollowsThePullAndOpensOnlyPastNinetyEightPixels)
{
    struct Case {
        double up;
        int frame;
    };
    const Case cases[] = {{0, 1}, {6.9, 1}, {7, 1}, {14, 2}, {48, 6}, {97.9, 13}, {98, 14}, {98.5, 15}, {300, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pulled " << c.up << " px");
        pull(c.up, c.up > 50 ? "z_zabor2" : "z_zabor1");
        EXPECT_EQ(frame("zabor"), c.frame);
        const bool open = c.frame == 15;
        const auto played = effects();
        EXPECT_EQ(std::count(played.begin(), played.end(), 290), open ? 1 : 0);
        EXPECT_EQ(at("z_zabor1").buttonMode, !open);
        EXPECT_EQ(at("z_zabor2").buttonMode, !open);
        EXPECT_EQ(level_->HINT, open ? 1 : 0);
        if (open) {
            // The drag is over for good: the pointer going back down or a release changes nothing.
            platform::Runtime::get().mouseMove(centreOf("z_zabor1").x, 700);
            letGo();
            EXPECT_EQ(frame("zabor"), 15);
            EXPECT_EQ(level_->otchet, 0);
            tap("z_zabor1");
            EXPECT_EQ(frame("zabor"), 15);
        }
        freshStage();
    }
}

// Below the press point the fence drops to frame 1 at once; a release then leaves the level idle two frames
// later. Released raised at frame f it shows f one more frame, then one frame lower per frame.
TEST_F(Level42Test, ReleasedFenceSinksOneFramePerFrame)
{
    pull(60);
    EXPECT_EQ(frame("zabor"), 8);
    platform::Runtime::get().mouseMove(centreOf("z_zabor1").x, centreOf("z_zabor1").y + 5);
    EXPECT_EQ(frame("zabor"), 1);
    letGo();
    EXPECT_EQ(level_->otchet, 3513);
    ticks(1);
    EXPECT_NE(level_->otchet, 0);
    ticks(1);
    EXPECT_EQ(level_->otchet, 0);

    pull(91);   // frame 13
    letGo();
    std::vector<int> shown;
    for (int i = 0; i < 14; ++i) {
        ticks(1);
        shown.push_back(frame("zabor"));
    }
    EXPECT_EQ(shown, (std::vector<int>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1}));
    EXPECT_EQ(level_->otchet, 0);
    tap("z_camera");
    EXPECT_EQ(level_->otchet, 500) << "idle again, the gate still closed";
}

// While the fence sinks the burrows, the camera and the fence ignore taps.
TEST_F(Level42Test, NothingAnswersWhileTheFenceSinks)
{
    pull(30);
    letGo();
    ticks(1);
    tap("z_nora1");
    tap("z_camera");
    pull(80);
    EXPECT_EQ(level_->SOST, 0);
    EXPECT_EQ(frame("zabor"), 4);
    EXPECT_EQ(effects(), std::vector<int>{});
    letGo();
}

// The bear out at burrow 2 watches the Gnorp's run the camera films and ends laughing, on the run the gate
// allows; the bear at burrow 1 has its own laugh in the run, and a hidden bear nothing to do.
TEST_F(Level42Test, TheBearAtBurrowTwoWatchesTheRun)
{
    struct Case {
        const char* burrows;   // burrows tapped in turn, each waited out
        bool gateOpen;
        int bearFrame;         // 31: out at burrow 2
        int watchFrom, watchStop;
    };
    const Case cases[] = {
        {"2", false, 31, 2, 86},
        {"2", true, 31, 87, 168},
        {"12", false, 31, 2, 86},   // hides at burrow 1 and shows again at 2
        {"1", true, 10, 0, 0},
        {"22", false, 40, 0, 0},    // shown and hidden again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "burrows " << c.burrows << (c.gateOpen ? ", gate open" : ""));
        freshStage();
        for (const char* b = c.burrows; *b; ++b) {
            tap(*b == '1' ? "z_nora1" : "z_nora2");
            ticks(20);
        }
        if (c.gateOpen) {
            pull(100);
            letGo();
        }
        ASSERT_EQ(level_->otchet, 0);
        ASSERT_EQ(frame("bear"), c.bearFrame);
        if (c.bearFrame == 31) {
            EXPECT_EQ(frame("bear.at2"), 1);
        }
        tap("z_camera");
        if (c.watchFrom) {
            EXPECT_EQ(frame("bear.at2"), c.watchFrom);
        }
        EXPECT_GT(ticksUntilEvent(c.gateOpen ? "Win" : "Loose"), 200);
        EXPECT_EQ(frame("bear"), c.bearFrame);
        if (c.watchStop) {
            EXPECT_EQ(frame("bear.at2"), c.watchStop) << "laughing on";
        }
    }
}

} // namespace
} // namespace levels_test
