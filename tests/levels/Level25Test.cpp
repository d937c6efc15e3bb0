// Position 16: the swipe thresholds of both panels, and the hint pages inside the panels.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level25Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(25);
    }

    // Presses the panel at its centre and drags it sideways by dx in one move.
    void drag(std::string_view panel, double dx)
    {
        pressAndMove(panel, dx);
    }
    void releaseAnywhere() { platform::Runtime::get().mouseUp(500, 650); }
    void swipeFirstPanel()
    {
        drag("panel1", 200);
        releaseAnywhere();
        ticks(35);
        ASSERT_EQ(level_->otchet, 0);
        ASSERT_TRUE(at("panel2").buttonMode);
    }
};

// Strict comparisons, counted from where the press found the panel, to either side.
TEST_F(Level25Test, SwipeNeedsMoreThanTheThreshold)
{
    struct Case {
        const char* panel;
        double dx;
        int slide;   // 0: no swipe; else the direction the panel slides off
    };
    const Case cases[] = {
        {"panel1", 165, 0}, {"panel1", -165, 0}, {"panel1", 166, 1}, {"panel1", -166, -1},
        {"panel2", 220, 0}, {"panel2", -220, 0}, {"panel2", 221, 1}, {"panel2", -221, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " by " + std::to_string(c.dx));
        freshStage();
        if (std::string_view(c.panel) == "panel2") swipeFirstPanel();
        const double home = at(c.panel).x;
        clearTrace();
        drag(c.panel, c.dx);
        EXPECT_EQ(at(c.panel).x, home + c.dx);
        releaseAnywhere();
        if (c.slide == 0) {
            EXPECT_EQ(at(c.panel).x, home) << "a release puts it back where the press found it";
            EXPECT_EQ(level_->otchet, 0);
            EXPECT_EQ(effects(), std::vector<int>{});
            continue;
        }
        EXPECT_EQ(effects(), (std::vector<int>{175}));
        ticks(34);
        EXPECT_EQ(at(c.panel).x, home + c.dx + c.slide * 34 * 30);
        ticks(1);
        EXPECT_EQ(level_->otchet, 0);
    }
}

// Each step's page shows inside its own panel; the closing sequence hides them all.
TEST_F(Level25Test, HintPagesLiveInsideThePanels)
{
    requestHint();
    EXPECT_EQ(frame("panel1.hint"), 2);
    swipeFirstPanel();
    EXPECT_EQ(frame("panel1.hint"), 1) << "the swipe's step call hides the page";
    requestHint();
    EXPECT_EQ(frame("panel2.hint"), 2);
    drag("panel2", 250);
    releaseAnywhere();
    ticks(35);
    requestHint();
    EXPECT_EQ(frame("panel3.mod1.hint"), 3);
    tap("panel3");
    EXPECT_EQ(frame("panel1.hint"), 1);
    EXPECT_EQ(frame("panel2.hint"), 1);
    EXPECT_EQ(frame("panel3.mod1.hint"), 1);
    EXPECT_EQ(level_->HINT, -1);
    EXPECT_EQ(ticksUntilEvent("Win"), 170);
}

// The Gnorp beside the girl watches calmly, cries with her at the fail and jumps for joy when the shovel has
// thrown its petals.
TEST_F(Level25Test, TheGnorpCriesWithHerOrCheersTheShovel)
{
    for (const char* item : {"panel1.mod1", "panel1.mod2", "panel1.mod3", "panel1.mod4", "panel1.mod5"}) tap(item);
    ticks(19);
    EXPECT_EQ(frame("gnorp"), 1);
    ticks(1);
    EXPECT_EQ(frame("gnorp"), 3) << "she bursts into tears, and the Gnorp with her";
    EXPECT_EQ(frame("girl_all.cry"), 2);

    freshStage();
    swipeFirstPanel();
    drag("panel2", 250);
    releaseAnywhere();
    ticks(35);
    tap("panel3");
    ticks(29);
    EXPECT_EQ(frame("gnorp"), 1);
    ticks(1);
    EXPECT_EQ(frame("gnorp"), 2) << "the petals land and the Gnorp cheers";
}

} // namespace
} // namespace levels_test
