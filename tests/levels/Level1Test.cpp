// Position 36: her laugh and its restart window, the pills that come with her first laugh only, and the win
// on a tap, which no counter sequence follows.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level1Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(1);
    }

    bool pillsLive() const { return at("z_pill").hasEventListener(platform::MouseEvent::MOUSE_DOWN); }
    int laughs() const
    {
        int n = 0;
        for (const auto& s : sounds("DOP_CH_3")) n += s.n == 10;
        return n;
    }
};

// A tap on her during her own laugh starts it again from the next frame, except on the laugh's first frame
// (the counter at exactly 500); once the laugh is over she answers as at rest.
TEST_F(Level1Test, HerLaughRestartsOnlyAfterItsFirstFrame)
{
    struct Case {
        int after;   // frames after the first tap on her
        bool restarts;
    };
    const Case cases[] = {{1, false}, {2, true}, {30, true}, {50, true}, {51, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "second tap " << c.after << " frames after the first");
        tap("z_her");
        ticks(c.after);
        const int before = level_->otchet;
        tap("z_her");
        EXPECT_EQ(level_->otchet, c.restarts ? 499 : before);
        ticks(1);
        EXPECT_EQ(laughs(), c.restarts ? 2 : 1);
        EXPECT_EQ(frame("her"), 2);
        ticks(50);
        EXPECT_EQ(level_->otchet, 0);
        EXPECT_EQ(frame("her"), 3);
        freshStage();
    }
}

// Her first laugh, after a tap on her or on the straining Gnorp, raises her hand and makes the pills live;
// in the flush it raises the hand only. Later laughs neither replay the hand nor give a hint step.
TEST_F(Level1Test, ThePillsComeWithHerFirstLaughOnly)
{
    struct Case {
        const char* zone;
        int laughAt;   // frames after the tap
        bool pills;
    };
    const Case cases[] = {{"z_her", 1, true}, {"z_gnorp", 60, true}, {"z_bachok", 95, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        tap(c.zone);
        ticks(c.laughAt - 1);
        EXPECT_EQ(frame("her.hand"), 1);
        EXPECT_FALSE(pillsLive());
        ticks(1);
        EXPECT_EQ(frame("her"), 2);
        EXPECT_EQ(frame("her.hand"), 2);
        EXPECT_EQ(pillsLive(), c.pills);
        freshStage();
    }

    tap("z_her");
    EXPECT_EQ(level_->HINT, 1);
    ticks(60);
    EXPECT_EQ(frame("her.hand"), 9);
    PhisicConstants::HINTS_BOO = true;   // a hint on show: a step call would close it
    tap("z_gnorp");
    ticks(60);
    EXPECT_EQ(laughs(), 2);
    EXPECT_EQ(frame("her.hand"), 9) << "the hand is not raised again";
    EXPECT_TRUE(PhisicConstants::HINTS_BOO) << "no step call at the later laugh";
    EXPECT_TRUE(pillsLive());
}

// The last tap wins at once; the level is inert afterwards, and the tank is dead from the second pill tap.
TEST_F(Level1Test, TheWinOnATapIsFinal)
{
    tap("z_her");
    ticks(51);
    tap("z_pill");
    ticks(20);
    tap("z_pill");
    tap("z_bachok");
    EXPECT_EQ(level_->otchet, 2000) << "the tank is dead after the second pill tap";
    ticks(125);
    EXPECT_EQ(level_->SOST, 1);
    for (const char* zone : {"z_bachok", "z_her", "z_pill"}) {
        EXPECT_FALSE(at(zone).hasEventListener(platform::MouseEvent::MOUSE_DOWN)) << zone;
    }
    tap("z_gnorp");
    EXPECT_EQ(level_->SOST, 2);
    ticks(100);
    EXPECT_EQ(scene().currentFrame(), 2) << "the ending starts at 2600";
    ticks(50);
    EXPECT_EQ(level_->otchet, 0);
    EXPECT_EQ(scene().currentFrame(), 25);
    tap("z_gnorp");
    EXPECT_EQ(events(), std::vector<std::string>{"Win"});
    EXPECT_FALSE(scene().hasEventListener(platform::Event::ENTER_FRAME));
    EXPECT_FALSE(at("z_gnorp").hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    tap("z_gnorp");
    ticks(100);
    EXPECT_EQ(events(), std::vector<std::string>{"Win"});
}

} // namespace
} // namespace levels_test
