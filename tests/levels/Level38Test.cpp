// Position 13: the pull limit and the speed sum, at their edges.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level38Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(38);
        home_ = at("z_her").y;
    }

    // Takes hold of the figure at the zone's centre; moves then go down from there.
    void grab()
    {
        finger_ = centreOf("z_her");
        platform::Runtime::get().mouseDown(finger_.x, finger_.y);
    }
    void pullBy(double down)
    {
        finger_.y += down;
        platform::Runtime::get().mouseMove(finger_.x, finger_.y);
    }
    bool fell() const { return level_->otchet >= 500 && frame("action") == 101; }

    double home_ = 0;
    platform::Point finger_;
};

// One move event, no frame in between: the pose follows the pull, and only a pull beyond 260 px wins.
TEST_F(Level38Test, PoseFollowsThePullAndOnlyBeyond260Wins)
{
    struct Case {
        double pull;
        int pose;
        bool wins;
    };
    const Case cases[] = {
        {2, 1, false},       // pose 0 shows the first frame
        {2.7, 1, false},
        {26, 10, false},
        {130.9, 50, false},  // the pull is truncated before it is scaled
        {260, 100, false},
        {260.5, 100, true},
        {400, 100, true},    // one long move wins, whatever the speed watch would say on the next frame
        {-30, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pull);
        freshStage();
        grab();
        pullBy(c.pull);
        EXPECT_EQ(frame("action"), c.pose);
        EXPECT_EQ(level_->otchet, c.wins ? 100 : 0);
        EXPECT_EQ(effects(), c.wins ? std::vector<int>{261} : std::vector<int>{});
        EXPECT_DOUBLE_EQ(at("z_her").y, c.pull < 0 ? home_ : home_ + c.pull) << "never above home";
        if (c.wins) {
            ticks(1);
            EXPECT_FALSE(fell()) << "the win came first";
        }
    }
}

// The whole pixels moved down each frame add up; a held frame without downward movement takes one off; 50
// is a fall.
TEST_F(Level38Test, SpeedSumReachingFiftyFalls)
{
    struct Case {
        const char* what;
        std::vector<double> perFrame;
        bool falls;
    };
    const Case cases[] = {
        {"49 in one frame", {49}, false},
        {"50 in one frame", {50}, true},
        {"25 and 25", {25, 25}, true},
        {"25, a rest, 25", {25, 0, 25}, false},
        {"a rest, 49, a rest, 2", {0, 49, 0, 2}, true},
        {"sub-pixel moves add nothing and do not rest", {49, 0.5, 0.5, 1}, true},
        {"rests take the sum down", {49, 0, 0, 1}, false},
        {"moving up rests", {49, -5, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStage();
        grab();
        for (double d : c.perFrame) {
            if (d != 0) pullBy(d);
            ticks(1);
        }
        EXPECT_EQ(fell(), c.falls);
        if (c.falls) {
            EXPECT_EQ(effects(), (std::vector<int>{262}));
            EXPECT_EQ(frame("action.fall"), 2);
            EXPECT_FALSE(at("z_her").buttonMode);
        }
    }
}

// A release puts the figure home; the sum it built up stays, since it decays only while the figure is held.
TEST_F(Level38Test, SpeedSumSurvivesARelease)
{
    grab();
    pullBy(40);
    ticks(1);
    platform::Runtime::get().mouseUp(finger_.x, finger_.y);
    EXPECT_EQ(at("z_her").y, home_);
    EXPECT_EQ(frame("action"), 1);
    ticks(20);
    grab();
    pullBy(10);
    ticks(1);
    EXPECT_TRUE(fell());
    EXPECT_EQ(ticksUntilEvent("Loose"), 70);
}

} // namespace
} // namespace levels_test
