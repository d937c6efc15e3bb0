// Position 11: the vertical drag of the Gnorp, at the edges of its 148 px threshold.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level6Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(6);
        home_ = at("z_gnorp").y;
    }

    // The cat's show: afterwards the Gnorp can be dragged (step 1).
    void catShow()
    {
        tap("z_cat");
        ticks(10);
        ASSERT_EQ(level_->SOST, 1);
    }
    void grab() { press("z_gnorp"); }
    void dragBy(double dy) { movePointerBy(0, dy); }
    void letGo() { releasePointer(); }
    double zoneOffset() const { return at("z_gnorp").y - home_; }
    double headY() const { return at("head_gnorp").y; }

    double home_ = 0;
};

// One press and one move of `dy` on each step: the zone follows within the step's range, the head follows the
// zone, and only a move strictly beyond 148 px completes the step, with the zone held at exactly 148 px.
TEST_F(Level6Test, DragFollowsTheFingerAndCompletesOnlyBeyond148)
{
    struct Case {
        int step;   // 1 pulls down from home, 2 pushes up from 148 px below
        double dy;
        double offset;
        double head;
        int sostAfter;
    };
    const Case cases[] = {
        {1, 60, 60, 132, 1},    {1, 148, 148, 220, 1},  {1, 148.5, 148, 220, 2}, {1, 300, 148, 220, 2},
        {1, -40, 0, 72, 1},     {2, -60, 88, 160, 2},   {2, -148, 0, 72, 2},     {2, -149, 0, 72, 5},
        {2, 40, 148, 220, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " by " << c.dy);
        freshStage();
        catShow();
        if (c.step == 2) {
            grab();
            dragBy(200);
            letGo();
            ASSERT_EQ(level_->SOST, 2);
            clearTrace();
        }
        grab();
        dragBy(c.dy);
        EXPECT_DOUBLE_EQ(zoneOffset(), c.offset);
        EXPECT_DOUBLE_EQ(headY(), c.head);
        EXPECT_EQ(level_->SOST, c.sostAfter);
        const bool completed = c.sostAfter != c.step;
        if (c.step == 1) {
            EXPECT_EQ(frame("head_gnorp"), completed ? 5 : 3);
            EXPECT_EQ(level_->HINT, completed ? 2 : 1);
        } else {
            EXPECT_EQ(level_->HINT, completed ? 3 : 2);
            EXPECT_EQ(effects(), completed ? std::vector<int>{38} : std::vector<int>{});
            // Once the head is back up the drag is over for good and the cat waits for the meeting.
            EXPECT_EQ(scene().hasEventListener(platform::MouseEvent::MOUSE_MOVE), !completed);
            EXPECT_EQ(at("z_cat").buttonMode, !completed);
        }
        if (completed) {
            dragBy(-c.dy / 2);
            EXPECT_DOUBLE_EQ(zoneOffset(), c.offset) << "a completed step ignores further moves of the same press";
        }
    }
}

// Let go before the threshold, the zone goes back where the press began and the head to the step's rest.
TEST_F(Level6Test, AnAbandonedDragPutsTheGnorpBack)
{
    catShow();
    grab();
    dragBy(100);
    letGo();
    EXPECT_DOUBLE_EQ(zoneOffset(), 0);
    EXPECT_DOUBLE_EQ(headY(), 72);
    EXPECT_EQ(level_->SOST, 1);

    grab();
    dragBy(149);
    letGo();
    grab();
    dragBy(-100);
    letGo();
    EXPECT_DOUBLE_EQ(zoneOffset(), 148) << "back at the lowered position the push began from";
    EXPECT_DOUBLE_EQ(headY(), 220);
    EXPECT_EQ(level_->SOST, 2);
}

// Before the cat's show (and during it) the Gnorp only laughs: nothing listens for moves on the scene yet.
TEST_F(Level6Test, NoDragBeforeTheCatsShow)
{
    grab();
    dragBy(200);
    letGo();
    EXPECT_DOUBLE_EQ(zoneOffset(), 0);
    EXPECT_EQ(level_->SOST, 0);
    EXPECT_EQ(effects(), std::vector<int>{35});
    ticks(50);
    tap("z_cat");
    ticks(9);
    grab();
    dragBy(200);
    EXPECT_DOUBLE_EQ(zoneOffset(), 0) << "the show is still running";
    letGo();
}

} // namespace
} // namespace levels_test
