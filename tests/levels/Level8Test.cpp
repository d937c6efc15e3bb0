// Position 4: the helmet drag, the tape recorder that decides, and key 1.
#include "LevelFixture.h"

#include "levels/Level8.h"

namespace levels_test {
namespace {

class Level8Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(8);
    }

    platform::MovieClip& helmet() const { return clip("helmet"); }

    // Picks the helmet up at its centre and releases the pointer where the helmet's registration point
    // lands on (x, y) of the scene.
    void dropHelmetAt(double x, double y)
    {
        pressAndMove("helmet", x - helmet().x, y - helmet().y);
        releasePointer();
    }

    // A layer above the scene that takes presses, as the in-level overlay does: a release over it never
    // reaches the scene.
    std::shared_ptr<platform::Sprite> addOverlay()
    {
        auto overlay = std::make_shared<platform::Sprite>();
        overlay->look = platform::Look{true, {0, 0, 300, 100}, 0x000000, "overlay"};
        overlay->mouseEnabled = true;
        platform::Runtime::get().stage().addChild(overlay);
        return overlay;
    }
};

// Each row: where the helmet's registration point is dropped, and whether it lands on her head.
TEST_F(Level8Test, DropIsJudgedStrictlyByTheHelmetsOwnPosition)
{
    struct Case {
        double x, y;
        bool hit;
    };
    const Case cases[] = {
        {850, 285, false}, {950, 285, false}, {900, 250, false}, {900, 320, false},
        {600, 400, false}, {851, 251, true},  {949, 319, true},  {900, 285, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drop at " << c.x << ", " << c.y);
        dropHelmetAt(c.x, c.y);
        EXPECT_EQ(platform::Runtime::get().dragTarget(), nullptr);
        if (c.hit) {
            EXPECT_EQ(helmet().x, c.x);
            EXPECT_EQ(helmet().y, c.y);
            EXPECT_EQ(helmet().currentFrame(), 2);
            EXPECT_EQ(frame("her.head"), 2);
            EXPECT_EQ(level_->SOST, 1);
            EXPECT_EQ(sounds("PLAY_PROMO"), (std::vector<SoundCall>{{"PLAY_PROMO", 61, "s08_wow"}}));
        } else {
            EXPECT_EQ(helmet().x, 923);
            EXPECT_EQ(helmet().y, 72);
            EXPECT_EQ(helmet().currentFrame(), 1);
            EXPECT_EQ(level_->SOST, 0);
            EXPECT_TRUE(effects().empty());
        }
        EXPECT_EQ(helmet().buttonMode, !c.hit);
        EXPECT_EQ(at("z_her").buttonMode, !c.hit);
        freshStage();
    }
}

TEST_F(Level8Test, MissedHelmetCanBePickedUpAgain)
{
    dropHelmetAt(700, 500);
    dropHelmetAt(900, 290);
    EXPECT_EQ(level_->SOST, 1);
    // After the landing the helmet no longer takes the drag.
    auto p = centreOf("helmet");
    platform::Runtime::get().mouseDown(p.x, p.y);
    EXPECT_EQ(platform::Runtime::get().dragTarget(), nullptr);
}

TEST_F(Level8Test, HelmetOnThenTapeRecorderWins)
{
    requestHint();
    EXPECT_EQ(hintFrame(), 2);
    dropHelmetAt(900, 285);
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_FALSE(PhisicConstants::HINTS_BOO);
    requestHint();
    EXPECT_EQ(hintFrame(), 3);

    clearTrace();
    tap("z_her");
    EXPECT_TRUE(effects().empty()) << "her zone is gone once the helmet is on";
    tap("z_mafon");
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
    EXPECT_EQ(frame("mafon"), 2);
    EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"STOP_MUSIC", 0, ""}, {"PLAY_PROMO", 60, "s08_gnorpshake"}}));
    ticks(49);
    EXPECT_EQ(scene().currentFrame(), 1);
    ticks(1);
    EXPECT_EQ(scene().currentFrame(), 2);
    EXPECT_EQ(frame("flashwhite"), 2);
    EXPECT_EQ(sounds("MUSIC_FUNCTION"), (std::vector<SoundCall>{{"MUSIC_FUNCTION", 30, "s08_fon3"}}));
    EXPECT_EQ(ticksUntilEvent("Win"), 200);
    EXPECT_EQ(frame("flashwhite"), 18);
    EXPECT_EQ(events(), (std::vector<std::string>{"Win"}));
}

TEST_F(Level8Test, TapeRecorderWithoutTheHelmetLoses)
{
    tap("z_mafon");
    EXPECT_EQ(level_->otchet, 1000);
    dropHelmetAt(900, 285);
    tap("z_her");
    tap("z_mafon");
    EXPECT_EQ(effects(), (std::vector<int>{60})) << "nothing reacts after the deciding tap";
    ticks(50);
    EXPECT_EQ(frame("her.head"), 4);
    EXPECT_EQ(frame("flashwhite"), 2);
    EXPECT_EQ(scene().currentFrame(), 1);
    EXPECT_EQ(sounds("MUSIC_FUNCTION"), (std::vector<SoundCall>{{"MUSIC_FUNCTION", 29, "s08_fon2"}}));
    EXPECT_EQ(ticksUntilEvent("Loose"), 200);
    EXPECT_EQ(events(), (std::vector<std::string>{"Loose"}));
}

TEST_F(Level8Test, LaughBlocksTheOtherTapsForTwentyFiveFrames)
{
    tap("z_her");
    EXPECT_EQ(frame("her.head"), 3);
    EXPECT_EQ(sounds("PLAY_PROMO"), (std::vector<SoundCall>{{"PLAY_PROMO", 59, "s08_hersmeh"}}));
    auto p = centreOf("helmet");
    platform::Runtime::get().mouseDown(p.x, p.y);
    EXPECT_EQ(platform::Runtime::get().dragTarget(), nullptr);
    platform::Runtime::get().mouseUp(p.x, p.y);
    tap("z_mafon");
    EXPECT_EQ(effects(), (std::vector<int>{59}));
    ticks(24);
    EXPECT_EQ(frame("her.head"), 3);
    ticks(1);
    EXPECT_EQ(frame("her.head"), 1);
    dropHelmetAt(900, 285);
    EXPECT_EQ(level_->SOST, 1);
}

// Reaches the level's listener removal directly, as its clean-up does.
class Level8Probe : public Level8 {
public:
    using Level8::DEL_LIS;
    using Level8::Level8;
};

// A release the scene never hears (over the overlay) leaves the helmet dragging. Once the level drops its
// listeners no release can ever end that drag, so removing them ends it, leaving the helmet where it is.
TEST_F(Level8Test, RemovingTheListenersEndsADragTheSceneNeverReleased)
{
    level_->destroy();
    auto level = std::make_shared<Level8Probe>(layer_.get());
    level_ = level;
    auto overlay = addOverlay();
    auto p = centreOf("helmet");
    auto& rt = platform::Runtime::get();
    rt.mouseDown(p.x, p.y);
    rt.mouseMove(50, 50);
    rt.mouseUp(50, 50);
    ASSERT_EQ(rt.dragTarget(), &helmet()) << "the release over the overlay did not reach the scene";

    level->DEL_LIS();
    EXPECT_EQ(rt.dragTarget(), nullptr);
    const double x = helmet().x, y = helmet().y;
    rt.mouseMove(600, 600);
    EXPECT_EQ(helmet().x, x);
    EXPECT_EQ(helmet().y, y);
}

TEST_F(Level8Test, TeardownMidDragLeavesNoDrag)
{
    auto p = centreOf("helmet");
    auto& rt = platform::Runtime::get();
    rt.mouseDown(p.x, p.y);
    rt.mouseMove(p.x - 100, p.y + 100);
    auto helmetClip = scene().getChildByName("helmet");
    destroy();
    EXPECT_EQ(rt.dragTarget(), nullptr);
    rt.mouseMove(10, 10);
    rt.mouseUp(10, 10);
    EXPECT_EQ(helmetClip->x, 823);
    ticks(10);
}

TEST_F(Level8Test, KeyOneCanBeTakenMidSequenceAndAfterTheOutcome)
{
    tap("z_mafon");
    ticks(30);
    tap("z_duck");
    EXPECT_EQ(PhisicConstants::KEYS_ARRAY[1], 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"TakeKey"}));
    EXPECT_EQ(ticksUntilEvent("Loose"), 220);

    // A second play of the level: the key shows found; on a fresh key table it is still live after the end.
    level_->destroy();
    start(8);
    EXPECT_EQ(frame("duck_found"), 75);
    PhisicConstants::KEYS_ARRAY.assign(10, 0);
    level_->destroy();
    start(8);
    tap("z_mafon");
    ticksUntilEvent("Loose");
    tap("z_duck");
    EXPECT_EQ(PhisicConstants::KEYS_ARRAY[1], 1);
    EXPECT_EQ(events().back(), "TakeKey");
}

TEST_F(Level8Test, TeardownDisarmsAnUntakenKey)
{
    auto zone = scene().getChildByName("z_duck");
    ASSERT_TRUE(zone->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    destroy();
    EXPECT_FALSE(zone->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
}

} // namespace
} // namespace levels_test
