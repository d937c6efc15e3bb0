// Decoration placed by the asset library: placement transforms, tweens along a placement's frames, their
// effect on bounds and presses, and clips that play once.
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class Decoration : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(dir / "library.json") << R"({"format":"gnorp-assets","version":1,"languages":["en"]})";
    }
    void TearDown() override
    {
        Runtime::reset();
    }
    // Loads a library whose only file holds these symbols, and puts `top` on the stage.
    std::shared_ptr<MovieClip> load(const std::string& symbols, const std::string& top)
    {
        std::ofstream(dir / "scene.json") << R"({"format":"gnorp-assets","version":1,"symbols":{)" << symbols << "}}";
        Runtime::reset(AssetLibrary::loadDirectory(dir));
        auto clip = createClip(top);
        Runtime::get().stage().addChild(clip);
        return clip;
    }
    test_files::TempDir tmp_{"decoration"};
    const fs::path dir = tmp_.path();
};

struct Values {
    double x, y, rotation, scaleX, scaleY, alpha;
};

void expectValues(const DisplayObject& o, Values v)
{
    EXPECT_NEAR(o.x, v.x, 1e-9);
    EXPECT_NEAR(o.y, v.y, 1e-9);
    EXPECT_NEAR(o.rotation, v.rotation, 1e-9);
    EXPECT_NEAR(o.scaleX, v.scaleX, 1e-9);
    EXPECT_NEAR(o.scaleY, v.scaleY, 1e-9);
    EXPECT_NEAR(o.alpha, v.alpha, 1e-9);
}

TEST_F(Decoration, ATweenRunsFromThePlacementsValuesToItsEndAlongTheEase)
{
    // Frames 1..5: t = 0, 1/4, 1/2, 3/4, 1. Ease "in" is t squared. y and alpha are not tweened.
    auto scene = load(R"(
        "leaf": {"look": {"w": 10, "h": 10, "color": "#080"}},
        "scene": {"frames": 8, "children": [
            {"name": "leaf", "symbol": "leaf", "x": 100, "y": 50, "rotation": 10, "scale": 2, "alpha": 0.5,
             "from": 1, "to": 5, "tween": {"x": 180, "rotation": 90, "scaleY": 4, "ease": "in"}}]})",
                      "scene");
    auto& leaf = scene->child("leaf");
    const Values expected[] = {
        {100, 50, 10, 2, 2, 0.5},       {105, 50, 15, 2, 2.125, 0.5}, {120, 50, 30, 2, 2.5, 0.5},
        {145, 50, 55, 2, 3.125, 0.5},   {180, 50, 90, 2, 4, 0.5},
    };
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame > 1) Runtime::get().tick();
        ASSERT_EQ(scene->currentFrame(), frame);
        expectValues(leaf, expected[frame - 1]);
    }
    // A jump back into the stretch, and one to its middle, land on the same values as playing there.
    scene->gotoAndStop(3);
    expectValues(leaf, expected[2]);
    scene->gotoAndStop(1);
    expectValues(leaf, expected[0]);
}

TEST_F(Decoration, EasesShapeTheMiddleOfATween)
{
    // x goes 0 -> 100 over frames 1..5: frames 2 and 4 are a quarter and three quarters of the way in time.
    struct Case {
        const char* ease;
        double quarter, threeQuarters;
    };
    const Case cases[] = {{"linear", 25, 75}, {"in", 6.25, 56.25}, {"out", 43.75, 93.75}, {"inOut", 12.5, 87.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ease);
        auto scene = load(R"("leaf": {"look": {"w": 10, "h": 10, "color": "#080"}},
            "scene": {"frames": 5, "children": [{"name": "leaf", "symbol": "leaf", "from": 1, "to": 5,
                      "tween": {"x": 100, "ease": ")" + std::string(c.ease) + R"("}}]})",
                          "scene");
        scene->gotoAndStop(2);
        EXPECT_NEAR(scene->child("leaf").x, c.quarter, 1e-9);
        scene->gotoAndStop(4);
        EXPECT_NEAR(scene->child("leaf").x, c.threeQuarters, 1e-9);
        scene->gotoAndStop(5);
        EXPECT_NEAR(scene->child("leaf").x, 100, 1e-9);
    }
}

TEST_F(Decoration, ATweenThatMovesEveryNthFrameHoldsItsValuesBetweenAndEndsOnItsLastFrame)
{
    // alpha 0 -> 1 over frames 1..8 (t in sevenths), moving every 3rd frame: held on 1-3, 4-6, 7; 1 on 8.
    auto scene = load(R"("leaf": {"look": {"w": 10, "h": 10, "color": "#080"}},
        "scene": {"frames": 8, "children": [{"name": "leaf", "symbol": "leaf", "alpha": 0, "from": 1, "to": 8,
                  "tween": {"alpha": 1, "every": 3}}]})",
                      "scene");
    const double expected[] = {0, 0, 0, 3 / 7.0, 3 / 7.0, 3 / 7.0, 6 / 7.0, 1};
    for (int frame = 1; frame <= 8; ++frame) {
        scene->gotoAndStop(frame);
        EXPECT_NEAR(scene->child("leaf").alpha, expected[frame - 1], 1e-9) << "frame " << frame;
    }
}

TEST_F(Decoration, ASecondPlacementContinuesTheSameChildWithItsOwnTween)
{
    // Falls from y 0 to 100 over frames 1..3, then rolls from x 0 to 40 and turns half a turn over 4..6,
    // then rests (no tween) at its last placement.
    auto scene = load(R"(
        "ball": {"look": {"w": 10, "h": 10, "color": "#800"}},
        "scene": {"frames": 8, "children": [
            {"name": "ball", "symbol": "ball", "from": 1, "to": 3, "tween": {"y": 100}},
            {"name": "ball", "symbol": "ball", "y": 100, "from": 4, "to": 6, "tween": {"x": 40, "rotation": 180}},
            {"name": "ball", "symbol": "ball", "x": 40, "y": 100, "rotation": 180, "from": 7, "to": 8}]})",
                      "scene");
    const auto first = scene->getChildByName("ball");
    std::vector<std::tuple<double, double, double>> seen;
    for (int frame = 1; frame <= 8; ++frame) {
        if (frame > 1) Runtime::get().tick();
        auto ball = scene->getChildByName("ball");
        ASSERT_EQ(ball, first) << "one child along the whole chain, frame " << frame;
        seen.emplace_back(ball->x, ball->y, ball->rotation);
    }
    EXPECT_EQ(seen, (std::vector<std::tuple<double, double, double>>{
                        {0, 0, 0}, {0, 50, 0}, {0, 100, 0}, {0, 100, 0}, {20, 100, 90}, {40, 100, 180},
                        {40, 100, 180}, {40, 100, 180}}));
}

TEST_F(Decoration, ATweenGoesOnThroughOtherPlacementsComingAndGoingToItsLastFrame)
{
    // The leaf's x goes 0 -> 100 over frames 1..5 while a dot comes on frame 3 and a mark on frame 5, the
    // tween's last; on frame 6 the leaf is gone. Played by ticks, and entered by a jump to each frame.
    auto scene = load(R"("leaf": {"look": {"w": 10, "h": 10, "color": "#080"}},
        "scene": {"frames": 6, "children": [
            {"name": "leaf", "symbol": "leaf", "from": 1, "to": 5, "tween": {"x": 100}},
            {"name": "dot", "symbol": "leaf", "x": 7, "from": 3, "to": 4},
            {"name": "mark", "symbol": "leaf", "x": 9, "from": 5, "to": 6}]})",
                      "scene");
    const double expected[] = {0, 25, 50, 75, 100};
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame > 1) Runtime::get().tick();
        ASSERT_EQ(scene->currentFrame(), frame);
        auto leaf = scene->getChildByName("leaf");
        if (frame == 6) {
            EXPECT_EQ(leaf, nullptr);
            continue;
        }
        ASSERT_NE(leaf, nullptr);
        EXPECT_NEAR(leaf->x, expected[frame - 1], 1e-9);
    }
    for (int frame : {4, 2, 5, 3}) {
        scene->gotoAndStop(frame);
        EXPECT_NEAR(scene->child("leaf").x, expected[frame - 1], 1e-9) << "jump to frame " << frame;
    }
}

TEST_F(Decoration, AClipThatDoesNotLoopHoldsItsLastFrame)
{
    auto scene = load(R"(
        "laugh": {"frames": 3, "loop": false, "look": {"w": 10, "h": 10, "color": "#880"}},
        "walk": {"frames": 3, "look": {"w": 10, "h": 10, "color": "#088"}},
        "scene": {"children": [{"name": "laugh", "symbol": "laugh"}, {"name": "walk", "symbol": "walk"}]})",
                      "scene");
    auto& laugh = scene->clip("laugh");
    auto& walk = scene->clip("walk");
    std::string frames;
    for (int i = 0; i < 5; ++i) {
        Runtime::get().tick();
        frames += std::to_string(laugh.currentFrame()) + std::to_string(walk.currentFrame()) + " ";
    }
    EXPECT_EQ(frames, "22 33 31 32 33 ") << "the laugh stops on frame 3; the walk loops";
    EXPECT_FALSE(laugh.isPlaying());
    laugh.gotoAndPlay(1);   // played again from the start, it plays once more
    Runtime::get().tick();
    EXPECT_EQ(laugh.currentFrame(), 2);
}

TEST_F(Decoration, BoundsHitTestsAndPressesFollowTheTransformedRectangle)
{
    // A 40 x 20 look from (0, 0), placed at (200, 100) and turned a quarter clockwise: it covers x 180..200,
    // y 100..140. Its holder is scaled by 2 about (0, 0), so on the stage: x 360..400, y 200..280.
    auto scene = load(R"(
        "plank": {"look": {"w": 40, "h": 20, "color": "#840"}, "mouse": true},
        "holder": {"children": [{"name": "plank", "symbol": "plank", "x": 200, "y": 100, "rotation": 90}]},
        "scene": {"children": [{"name": "holder", "symbol": "holder", "scale": 2}]})",
                      "scene");
    auto& plank = scene->clip("holder").child("plank");
    const Rect r = plank.ownStageRect();
    EXPECT_NEAR(r.x, 360, 1e-9);
    EXPECT_NEAR(r.y, 200, 1e-9);
    EXPECT_NEAR(r.width, 40, 1e-9);
    EXPECT_NEAR(r.height, 80, 1e-9);
    EXPECT_TRUE(plank.hitTestPoint(365, 275));
    EXPECT_FALSE(plank.hitTestPoint(365, 195));
    EXPECT_FALSE(plank.hitTestPoint(420, 210)) << "where the untransformed rectangle would be";
    EXPECT_NEAR(scene->stageBounds().width, 40, 1e-9);

    // Points map both ways through rotation and scale.
    const Point p = plank.localToGlobal({40, 20});
    EXPECT_NEAR(p.x, 360, 1e-9);
    EXPECT_NEAR(p.y, 280, 1e-9);
    const Point back = plank.globalToLocal(p);
    EXPECT_NEAR(back.x, 40, 1e-9);
    EXPECT_NEAR(back.y, 20, 1e-9);

    // A press lands on the plank where it is drawn.
    int presses = 0;
    plank.addEventListener(MouseEvent::MOUSE_DOWN, ListenerKey{&presses, {}}, [&](Event&) { ++presses; });
    Runtime::get().mouseDown(395, 270);
    Runtime::get().mouseDown(420, 210);
    EXPECT_EQ(presses, 1);
}

} // namespace
