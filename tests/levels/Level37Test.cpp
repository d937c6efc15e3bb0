// Position 21: the things dragged from the magician, their drop rectangles and the quick-tap window.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level37Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(37);
    }

    // Presses the magician, waits `held` frames, and releases where the eyes' registration point lands on
    // (x, y) of the magician's space (which is the stage's).
    void dragEyesTo(double x, double y, int held)
    {
        auto& eyes = clip("morvik.eyes");
        pressAndMove("z_morvik", x - eyes.x, y - eyes.y, held);
        releasePointer();
    }
};

// Each row: where the eyes are dropped, after a press held past the quick-tap window, and whether they count.
TEST_F(Level37Test, EyesCountOnlyStrictlyInsideTheirRectangle)
{
    struct Case {
        double x, y;
        bool taken;
    };
    const Case cases[] = {
        {830, 500, false}, {1020, 500, false}, {900, 420, false}, {900, 590, false},
        {831, 421, true},  {1019, 589, true},  {700, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop at " << c.x << ", " << c.y);
        dragEyesTo(c.x, c.y, 20);
        EXPECT_EQ(platform::Runtime::get().dragTarget(), nullptr);
        EXPECT_EQ(level_->SOST, c.taken ? 1 : 0);
        EXPECT_EQ(frame("morvik.eyes"), c.taken ? 2 : 1);
        EXPECT_EQ(frame("morvik.morvik2.morvik2_m.eyes"), c.taken ? 2 : 1);
        EXPECT_EQ(frame("gnorp.eyes"), c.taken ? 2 : 1);
        EXPECT_EQ(effects(), c.taken ? std::vector<int>{257} : std::vector<int>{});
        if (!c.taken) {
            EXPECT_EQ(clip("morvik.eyes").x, 456);
            EXPECT_EQ(clip("morvik.eyes").y, 402);
        }
        EXPECT_EQ(level_->otchet, 0);
        freshStage();
    }
}

// A miss released on the 14th frame after the press is still a quick tap; from the 15th it only goes home.
TEST_F(Level37Test, QuickTapWindowClosesOnTheFifteenthFrame)
{
    for (int held : {0, 14, 15, 40}) {
        SCOPED_TRACE(testing::Message() << "released " << held << " frames after the press");
        const bool quick = held < 15;
        dragEyesTo(600, 300, held);
        EXPECT_EQ(level_->otchet, quick ? 100 : 0);
        EXPECT_EQ(clip("morvik.eyes").visible, !quick);
        EXPECT_EQ(frame("morvik"), quick ? 2 : 1);
        EXPECT_EQ(effects(), quick ? std::vector<int>{256} : std::vector<int>{});
        EXPECT_EQ(at("z_morvik").buttonMode, !quick);
        freshStage();
    }
}

// The third thing closes the magician for good, and only then does the Gnorp start the winning trick.
TEST_F(Level37Test, BeardClosesTheMagicianAndTheGnorpThenWins)
{
    auto& rt = platform::Runtime::get();
    const double homes[3][2] = {{456, 402}, {278, 310}, {494, 521}};
    const double drops[3][2] = {{900, 500}, {700, 500}, {900, 450}};
    const char* things[] = {"morvik.eyes", "morvik.kepka", "morvik.boroda"};
    for (int i = 0; i < 3; ++i) {
        auto p = centreOf("z_morvik");
        EXPECT_EQ(clip(things[i]).x, homes[i][0]);
        rt.mouseDown(p.x, p.y);
        rt.mouseMove(p.x + drops[i][0] - homes[i][0], p.y + drops[i][1] - homes[i][1]);
        rt.mouseUp(p.x + drops[i][0] - homes[i][0], p.y + drops[i][1] - homes[i][1]);
        EXPECT_EQ(level_->SOST, i + 1);
        EXPECT_EQ(level_->HINT, i == 2 ? 1 : 0);
    }
    EXPECT_FALSE(at("z_morvik").buttonMode);
    tap("z_morvik");
    EXPECT_EQ(rt.dragTarget(), nullptr);
    EXPECT_EQ(level_->otchet, 0) << "a quick tap on the closed magician starts no trick";
    tap("z_gnorp");
    EXPECT_EQ(frame("gnorp"), 2);
    EXPECT_EQ(ticksUntilEvent("Win"), 210);
    EXPECT_EQ(frame("morvik"), 3);
    EXPECT_EQ(frame("gnorp.boroda"), 3);
}

} // namespace
} // namespace levels_test
