// Input: hit testing and occlusion, delivery of presses, moves and releases, drags, and the draw list.
#include "PlatformFixture.h"

#include "platform/DrawList.h"
#include "platform/Stage.h"

#include <functional>
#include <map>
#include <memory>

namespace platform::testing {
namespace {

// A sprite whose own rectangle takes presses.
std::shared_ptr<Sprite> box(std::string name, Rect rect, double x = 0, double y = 0, bool takesPresses = true)
{
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->look.drawn = true;
    s->look.rect = rect;
    s->mouseEnabled = takesPresses;
    s->x = x;
    s->y = y;
    return s;
}

struct Rec {
    std::string& log;
    std::function<void(Event&)> before;
    void on(Event& e)
    {
        if (before) before(e);
        auto* target = dynamic_cast<DisplayObject*>(e.currentTarget);
        log += e.type + "@" + (target && !target->name.empty() ? target->name : "stage") + " ";
    }
};

class Input : public PlatformTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(errors().empty()) << errors().front();
        PlatformTest::TearDown();
    }
    Stage& stage() { return rt().stage(); }
    std::string nameAt(double x, double y)
    {
        DisplayObject* hit = rt().hitTarget(x, y);
        return hit ? hit->name : "-";
    }
    std::string log;
};

TEST_F(Input, TheTopmostVisibleObjectTakingPressesIsHit)
{
    // back: full stage. left and right overlap at x 100-150; right is added later, so it is on top.
    // inner sits inside left (offset by left's position) and is above its parent.
    // glass covers everything but lets presses through; hidden is invisible; ghost is inside a hidden panel.
    auto back = box("back", {0, 0, 1024, 768});
    auto left = box("left", {0, 0, 150, 100}, 0, 100);
    auto inner = box("inner", {0, 0, 20, 20}, 10, 10);
    auto right = box("right", {0, 0, 200, 100}, 100, 100);
    auto glass = box("glass", {0, 0, 1024, 768}, 0, 0, false);
    auto hidden = box("hidden", {0, 0, 50, 50}, 500, 500);
    auto panel = box("panel", {0, 0, 10, 10}, 600, 600, false);
    auto ghost = box("ghost", {0, 0, 50, 50});
    auto layer = std::make_shared<Sprite>();
    left->addChild(inner);
    layer->addChild(left);
    layer->addChild(right);
    panel->addChild(ghost);
    hidden->visible = false;
    panel->visible = false;
    for (auto& s : {back, layer, glass, hidden, panel}) stage().addChild(s);

    struct Case {
        double x, y;
        const char* hit;
    };
    const Case cases[] = {
        {5, 5, "back"},
        {50, 150, "left"},
        {120, 150, "right"},     // later sibling above earlier
        {15, 115, "inner"},      // child above its parent, in the parent's coordinates
        {29.9, 129.9, "inner"},
        {30, 130, "left"},       // right and bottom edges are outside
        {520, 520, "back"},      // invisible object
        {610, 610, "back"},      // visible child of an invisible parent
        {299, 199, "right"},
        {300, 200, "back"},
    };
    for (const auto& c : cases) EXPECT_EQ(nameAt(c.x, c.y), c.hit) << c.x << "," << c.y;

    back->visible = false;
    EXPECT_EQ(nameAt(5, 5), "-");
}

TEST_F(Input, TextFieldsTakePressesOnlyWhenTheLibrarySaysSo)
{
    auto deaf = std::make_shared<TextField>();
    deaf->name = "deaf";
    deaf->width = 100;
    deaf->height = 20;
    auto button = std::make_shared<TextField>();
    button->name = "button";
    button->mouseEnabled = true;
    button->y = 50;
    stage().addChild(deaf);
    stage().addChild(button);
    EXPECT_EQ(nameAt(10, 10), "-");
    EXPECT_EQ(nameAt(10, 60), "button");
    EXPECT_EQ(nameAt(10, 80), "-");
}

TEST_F(Input, PressesGoToTheHitTargetAndBubbleToTheStageOrToTheStageAlone)
{
    auto scene = box("scene", {0, 0, 100, 100});
    auto zone = box("zone", {0, 0, 10, 10}, 20, 20);
    scene->addChild(zone);
    stage().addChild(scene);
    Rec rec{log, [](Event& e) { EXPECT_EQ(static_cast<MouseEvent&>(e).stageX, e.type == MouseEvent::MOUSE_UP ? 500 : 25); }};
    for (EventDispatcher* d : std::initializer_list<EventDispatcher*>{zone.get(), scene.get(), &stage()}) {
        d->addEventListener(MouseEvent::MOUSE_DOWN, &rec, &Rec::on);
        d->addEventListener(MouseEvent::MOUSE_UP, &rec, &Rec::on);
    }
    rt().mouseDown(25, 25);
    // No capture: the release far away reaches only the stage, not the pressed zone.
    rt().mouseUp(500, 500);
    EXPECT_EQ(log, "mouseDown@zone mouseDown@scene mouseDown@stage mouseUp@stage ");
    EXPECT_EQ(rt().pointer(), (Point{500, 500}));
}

TEST_F(Input, HitTestPointUsesTheBoundingBoxOfTheObjectAndItsChildren)
{
    auto holder = box("holder", {0, 0, 10, 10}, 100, 100, false);
    auto part = box("part", {0, 0, 10, 10}, 50, 0, false);
    holder->addChild(part);
    stage().addChild(holder);
    EXPECT_TRUE(holder->hitTestPoint(105, 105, false));
    EXPECT_TRUE(holder->hitTestPoint(130, 105));    // the gap between them is inside the box
    EXPECT_TRUE(holder->hitTestPoint(155, 109));
    EXPECT_FALSE(holder->hitTestPoint(160, 105));
    EXPECT_FALSE(holder->hitTestPoint(95, 105));
    EXPECT_EQ(holder->stageBounds(), (Rect{100, 100, 60, 10}));
    EXPECT_EQ(part->localToGlobal({1, 2}), (Point{151, 102}));
    EXPECT_EQ(part->globalToLocal({151, 102}), (Point{1, 2}));
}

class Drag : public Input {
protected:
    void SetUp() override
    {
        Input::SetUp();
        scene = box("scene", {0, 0, 1024, 768});
        layer = std::make_shared<Sprite>();
        layer->x = 100;
        layer->y = 50;
        item = box("item", {0, 0, 40, 40}, 10, 10);
        stage().addChild(scene);
        scene->addChild(layer);
        layer->addChild(item);
        item->addEventListener(MouseEvent::MOUSE_DOWN, &grab, &Rec::on);
    }
    std::shared_ptr<Sprite> scene, layer, item;
    Rec grab{log, [this](Event&) { item->startDrag(false); }};
};

TEST_F(Drag, TheDraggedObjectKeepsItsOffsetAndMovesBeforeListenersRun)
{
    std::vector<Point> seen;
    Rec watch{log, [&](Event&) { seen.push_back({item->x, item->y}); }};
    scene->addEventListener(MouseEvent::MOUSE_MOVE, &watch, &Rec::on);
    scene->addEventListener(MouseEvent::MOUSE_UP, &watch, &Rec::on);

    rt().mouseDown(115, 65);   // 5 px into the item, which sits at stage (110, 60)
    EXPECT_EQ(rt().dragTarget(), item.get());
    rt().mouseMove(215, 165);
    rt().mouseUp(315, 265);
    EXPECT_EQ(seen, (std::vector<Point>{{110, 110}, {210, 210}}));
}

TEST_F(Drag, TheDragOutlivesAReleaseElsewhereUntilStopDrag)
{
    Rec drop{log, [this](Event&) { item->stopDrag(); }};
    item->addEventListener(MouseEvent::MOUSE_UP, &drop, &Rec::on);
    // A panel above the scene on the right: a release there does not reach the item below it.
    stage().addChild(box("cover", {800, 0, 224, 768}));
    rt().mouseDown(115, 65);
    rt().mouseUp(900, 700);
    EXPECT_EQ(log, "mouseDown@item ");
    EXPECT_EQ(rt().dragTarget(), item.get());
    rt().mouseMove(600, 400);
    EXPECT_EQ(item->x, 600 - 100 - 5);
    rt().mouseUp(605, 405);   // now it is
    EXPECT_EQ(rt().dragTarget(), nullptr);
    rt().mouseMove(10, 10);
    EXPECT_EQ(item->x, 500);
}

TEST_F(Drag, LeavingTheDisplayListDropsTheDrag)
{
    rt().mouseDown(115, 65);
    scene->removeChild(*layer);   // an ancestor of the dragged object goes
    EXPECT_EQ(rt().dragTarget(), nullptr);
    layer->x = 0;
    scene->addChild(layer);
    rt().mouseMove(500, 500);
    EXPECT_EQ(item->x, 10);

    // A second startDrag replaces the first.
    auto other = box("other", {0, 0, 10, 10});
    scene->addChild(other);
    rt().mouseDown(15, 65);
    other->startDrag();
    rt().mouseMove(20, 80);
    EXPECT_EQ(item->x, 10);
    EXPECT_EQ(other->x, 5);
}

TEST_F(Drag, ATimelineChildThatLeavesEndsTheDrag)
{
    add(boxDef("piece", {0, 0, 50, 50}));
    add(symbolDef("board", 2, {clipAt("p", "piece", 1, 1, 10, 10)}));
    auto board = createClip("board");
    board->stop();
    stage().addChild(board);
    rt().mouseDown(20, 20);
    board->clip("p").startDrag();
    board->gotoAndStop(2);
    EXPECT_EQ(rt().dragTarget(), nullptr);
}

TEST_F(Input, DisplayListMutationsCheckTheirArguments)
{
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    a->addChild(b);
    EXPECT_THROW(stage().removeChild(*b), ArgumentError);
    EXPECT_THROW(b->addChild(a), ArgumentError);
    EXPECT_THROW(a->addChild(a), ArgumentError);
    EXPECT_THROW(a->addChild(nullptr), NullReferenceError);
    EXPECT_THROW(a->addChildAt(std::make_shared<Sprite>(), 5), ArgumentError);
    // Adding a child that has a parent moves it; adding it again puts it on top.
    auto c = std::make_shared<Sprite>();
    a->addChild(c);
    stage().addChild(b);
    EXPECT_EQ(b->parent(), &stage());
    EXPECT_EQ(a->numChildren(), 1);
    a->addChild(std::make_shared<Sprite>());
    a->addChild(c);
    EXPECT_EQ(a->getChildAt(1), c);
    EXPECT_EQ(a->getChildAt(2), nullptr);
    EXPECT_TRUE(stage().contains(*b));
    EXPECT_FALSE(stage().contains(*c));
    EXPECT_EQ(b->stage(), &stage());
    EXPECT_EQ(c->stage(), nullptr);
}

TEST_F(Input, TheDrawListIsTheVisibleListBottomToTopInStageSpace)
{
    SymbolDef door = boxDef("door", {-10, -10, 20, 20});
    door.frames = 2;
    door.look.color = 0x336699;
    door.frameLabels = {"shut", "open"};
    add(door);
    auto doorClip = createClip("door");
    doorClip->stop();
    doorClip->gotoAndStop(2);
    doorClip->x = 100;
    doorClip->buttonMode = true;
    auto text = std::make_shared<TextField>();
    text->text = "5";
    text->x = 1;
    text->y = 2;
    auto hidden = box("hidden", {0, 0, 5, 5});
    hidden->visible = false;
    hidden->addChild(box("under hidden", {0, 0, 5, 5}));
    auto decoration = box("deco", {0, 0, 5, 5}, 0, 0, false);
    stage().addChild(doorClip);
    doorClip->addChild(text);
    stage().addChild(hidden);
    stage().addChild(decoration);

    const auto items = collectDrawList(stage());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(items[0].rect, (Rect{90, -10, 20, 20}));
    EXPECT_EQ(items[0].label, "open");
    EXPECT_EQ(items[0].color, 0x336699u);
    EXPECT_EQ(items[0].frame, 2);
    EXPECT_EQ(items[0].totalFrames, 2);
    EXPECT_TRUE(items[0].takesPresses);
    EXPECT_TRUE(items[0].buttonMode);
    EXPECT_EQ(items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(items[1].label, "5");
    EXPECT_EQ(items[1].rect, (Rect{101, 2, 100, 20}));
    EXPECT_EQ(items[2].name, "deco");
    EXPECT_FALSE(items[2].takesPresses);
}

// A clip rectangle is a window in the parent's space: outside it nothing of the object or its children takes
// a press, and their drawing carries the window in stage space (nested windows meet) and shows nothing
// outside it.
TEST_F(Input, AClipRectKeepsPressesAndDrawingInsideItsWindow)
{
    auto arrow = box("arrow", {0, 0, 100, 100}, 0, 100);
    auto layer = std::make_shared<Sprite>();
    layer->x = 10;
    auto page = box("page", {0, 0, 300, 100}, 50, 100);   // over the arrow's right half
    page->addChild(box("tile", {0, 0, 40, 40}, 200, 10));
    page->clipRect = {100, 0, 400, 768};                  // in the layer's space: stage x 110-510
    layer->addChild(page);
    stage().addChild(arrow);
    stage().addChild(layer);

    EXPECT_EQ(nameAt(80, 150), "arrow") << "the page is cut off left of its window";
    EXPECT_EQ(nameAt(120, 150), "page");
    EXPECT_EQ(nameAt(265, 115), "tile");

    auto items = collectDrawList(stage());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].clip.empty());
    EXPECT_EQ(items[1].clip, (Rect{110, 0, 400, 768}));
    EXPECT_EQ(items[2].clip, (Rect{110, 0, 400, 768})) << "a child keeps its parent's window";
    EXPECT_EQ(drawnBounds(items[1]), (Rect{110, 100, 250, 100}));

    page->getChildAt(0)->clipRect = {0, 0, 230, 30};       // meets the page's window: stage x 110-290, y 100-130
    items = collectDrawList(stage());
    EXPECT_EQ(items[2].clip, (Rect{110, 100, 180, 30}));
    EXPECT_EQ(nameAt(265, 135), "page");

    page->x = 600;                                          // slid out of its window
    items = collectDrawList(stage());
    ASSERT_GE(items.size(), 2u);
    EXPECT_TRUE(drawnBounds(items[1]).empty());
    EXPECT_EQ(nameAt(700, 150), "-");
}

// A control nothing answers is marked inactive, and so is everything inside it; what answers, what spans the
// stage, a zone, something that takes no presses and a clip that shows its states by frame are not.
TEST_F(Input, ControlsNothingAnswersAreInactiveWithWhatTheyHold)
{
    SymbolDef tile = boxDef("tile", {0, 0, 50, 50});
    tile.frames = 2;   // open and locked: the game shows which by frame
    tile.mouseEnabled = true;
    add(tile);
    auto ignore = [](Event&) {};
    const auto key = ListenerKey::tagged(this, 1);
    auto live = box("live", {0, 0, 50, 50}, 0, 0);
    live->addEventListener(MouseEvent::MOUSE_DOWN, key, ignore);
    auto panel = box("panel", {0, 0, 300, 200}, 0, 100, false);
    panel->addEventListener(MouseEvent::MOUSE_UP, key, ignore);
    panel->addChild(box("inPanel", {0, 0, 50, 50}));
    auto dead = box("dead", {0, 0, 50, 50}, 400, 0);
    dead->addChild(box("onDead", {0, 0, 20, 20}, 5, 5, false));
    auto backdrop = box("backdrop", {0, 0, 1024, 768});
    auto zone = box("zone", {0, 0, 50, 50}, 500, 0);
    zone->look.zone = true;
    auto clip = createClip("tile");
    clip->name = "tile";
    for (const auto& o : std::initializer_list<std::shared_ptr<DisplayObject>>{
             backdrop, live, panel, dead, zone, clip, box("deco", {0, 0, 5, 5}, 600, 0, false)}) {
        stage().addChild(o);
    }

    std::map<std::string, bool> inactive;
    for (const auto& item : collectDrawList(stage())) inactive[item.name] = item.inactive;
    const std::map<std::string, bool> expected{{"backdrop", false}, {"live", false}, {"panel", false},
                                               {"inPanel", false},  {"dead", true},  {"onDead", true},
                                               {"zone", false},     {"tile", false}, {"deco", false}};
    EXPECT_EQ(inactive, expected);
}

} // namespace
} // namespace platform::testing
