// The frame driver: pacing, the order of a frame's phases, drawing only what changed.
#include "PlatformFixture.h"

#include "platform/DrawList.h"
#include "platform/FrameDriver.h"
#include "platform/PicturesAhead.h"
#include "platform/Stage.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

TEST(FramePacer, TicksAtTheRateAndNeverFaster)
{
    FramePacer pacer;
    const double period = 1000.0 / 24;
    EXPECT_EQ(pacer.advance(period * 0.6, 24).ticks, 0);
    EXPECT_EQ(pacer.advance(period * 0.6, 24).ticks, 1);   // the remainder carries over
    int total = 0;
    for (int i = 0; i < 1000; ++i) total += pacer.advance(1.0, 24).ticks;
    // 1000 ms plus the 0.2 period left over: exactly floor(1000 / period + 0.2) ticks.
    EXPECT_EQ(total, static_cast<int>(1000 / period + 0.2));
}

TEST(FramePacer, AStallRunsAFewTicksThenDropsTheBacklog)
{
    FramePacer pacer;
    const auto step = pacer.advance(5000, 24);
    EXPECT_EQ(step.ticks, FramePacer::kMaxCatchUp);
    EXPECT_EQ(pacer.advance(1, 24).ticks, 0);
    EXPECT_NEAR(pacer.msUntilNextTick(24), 1000.0 / 24 - 1, 1e-9);
    // A backlog within the catch-up allowance is run in full.
    FramePacer small;
    EXPECT_EQ(small.advance(1000.0 / 24 * 2.5, 24).ticks, 2);
}

TEST(FramePacer, FrameRateZeroGivesIdleTimeOnly)
{
    FramePacer pacer;
    pacer.advance(30, 24);
    const auto step = pacer.advance(500, 0);
    EXPECT_EQ(step.ticks, 0);
    EXPECT_EQ(step.idleMs, 500);
    // Back at a rate, time spent at zero does not turn into a burst of ticks.
    EXPECT_EQ(pacer.advance(10, 24).ticks, 0);
}

TEST(RealTimePace, ReadsTheClockOncePerFrameAndWaitsForTheNextTick)
{
    double now = 1000;   // the clock's reading at the start is the origin
    RealTimePace pace([&now] { return now; });
    EXPECT_DOUBLE_EQ(pace.waitMs(50), 20);
    now += 30;
    EXPECT_EQ(pace.advance(50).ticks, 1);
    EXPECT_DOUBLE_EQ(pace.waitMs(50), 10);
    now += 5;
    EXPECT_EQ(pace.advance(50).ticks, 0);   // 15 ms of the next period so far
    now += 5;
    EXPECT_EQ(pace.advance(50).ticks, 1);
}

// A scripted run's frames: one tick each; at rate 0 the period of the last rate seen passes idle.
TEST(SteppedPace, ATickPerFrameOrTheLastPeriodIdle)
{
    struct Case {
        double startRate;
        std::vector<double> rates;   // the stage's rate at each frame
        std::vector<double> want;    // a tick (-1) or the idle time
    } cases[] = {
        {24, {24, 24}, {-1, -1}},
        {24, {0, 0}, {1000.0 / 24, 1000.0 / 24}},
        {0, {0}, {1000.0 / 24}},      // no rate seen yet: 24 frames a second
        {50, {0}, {20}},              // the rate at the start counts as seen
        {24, {50, 0, 10, 0}, {-1, 20, -1, 100}},
    };
    for (const auto& c : cases) {
        SteppedPace pace(c.startRate);
        EXPECT_EQ(pace.waitMs(24), 0);
        for (std::size_t i = 0; i < c.rates.size(); ++i) {
            SCOPED_TRACE("start " + std::to_string(c.startRate) + ", frame " + std::to_string(i));
            const auto step = pace.advance(c.rates[i]);
            if (c.want[i] < 0) {
                EXPECT_EQ(step.ticks, 1);
                EXPECT_EQ(step.idleMs, 0);
            } else {
                EXPECT_EQ(step.ticks, 0);
                EXPECT_DOUBLE_EQ(step.idleMs, c.want[i]);
            }
        }
    }
}

DrawItem box(double x, double y, double w, double h, std::uint32_t color = 0x336699)
{
    DrawItem item;
    item.rect = {x, y, w, h};
    item.color = color;
    return item;
}

TEST(DrawList, ItemsDrawTheSameWhenOnlyWhatDoesNotShowDiffers)
{
    DrawItem base = box(10, 10, 100, 50);
    base.label = "door";
    DrawItem same = base;
    same.frame = 7;   // a clip stepping through frames that all look alike shows nothing new
    same.totalFrames = 9;
    same.name = "renamed";
    same.buttonMode = true;   // the pointer's hand, not the picture
    EXPECT_TRUE(drawsSame(base, same));

    struct Change {
        const char* what;
        std::function<void(DrawItem&)> apply;
    };
    const std::vector<Change> changes{
        {"moved", [](DrawItem& i) { i.rect.x += 1; }},
        {"recoloured", [](DrawItem& i) { i.color = 0x336698; }},
        {"relabelled", [](DrawItem& i) { i.label = "Door"; }},
        {"went live", [](DrawItem& i) { i.live = true; }},
        {"faded", [](DrawItem& i) { i.alpha = 0.5; }},
        {"turned", [](DrawItem& i) { i.rotation = 1; }},
        {"greyed", [](DrawItem& i) { i.inactive = true; }},
        {"another cell", [](DrawItem& i) { i.pictureCell = 1; }},
    };
    for (const auto& c : changes) {
        DrawItem other = base;
        c.apply(other);
        EXPECT_FALSE(drawsSame(base, other)) << c.what;
    }
}

TEST(DrawList, ChangedAreasCoverWhatChangedCameOrWentAndNothingElse)
{
    const std::vector<DrawItem> scene{box(0, 0, 1024, 768, 0xFFFFFF), box(10, 10, 20, 20), box(500, 500, 40, 40),
                                      box(900, 10, 30, 30)};
    auto with = [&](std::function<void(std::vector<DrawItem>&)> change) {
        auto items = scene;
        change(items);
        return items;
    };
    struct Case {
        const char* what;
        std::vector<DrawItem> after;
        std::vector<Rect> want;
    } cases[] = {
        {"nothing", scene, {}},
        {"a frame that looks the same", with([](auto& items) { items[2].frame = 3; }), {}},
        {"moved a little: old and new place merge", with([](auto& items) { items[1].rect.x = 15; }), {{10, 10, 25, 20}}},
        {"moved far: two areas", with([](auto& items) { items[1].rect.x = 300; }), {{10, 10, 20, 20}, {300, 10, 20, 20}}},
        {"recoloured in place", with([](auto& items) { items[2].color = 1; }), {{500, 500, 40, 40}}},
        {"one came in the middle", with([](auto& items) { items.insert(items.begin() + 2, box(100, 100, 5, 5)); }),
         {{100, 100, 5, 5}}},
        {"one went", with([](auto& items) { items.erase(items.begin() + 3); }), {{900, 10, 30, 30}}},
        {"an empty item changes nothing", with([](auto& items) { items.push_back(box(5, 5, 0, 10)); }), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changedAreas(scene, c.after), c.want);
    }

    // A box turned by 45 degrees reaches out by half its diagonal.
    DrawItem turned = box(0, 0, 20, 20);
    turned.rotation = 45;
    const Rect r = drawnBounds(turned);
    EXPECT_NEAR(r.x, 10 - 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.width, 20 * std::sqrt(2.0), 1e-9);

    // Many small changes apart become the one box around them.
    auto many = scene;
    for (int i = 0; i < 6; ++i) many.push_back(box(100.0 * i, 700, 10, 10));
    EXPECT_EQ(changedAreas(scene, many), (std::vector<Rect>{{0, 700, 510, 10}}));
}

// What the fakes saw, in order: "i" input delivered, "t" a tick (an ENTER_FRAME), "a" the work after the
// ticks, "c" the canvas asked, "d" a picture drawn whole, "p" one drawn in part, "[NAME]" the pictures of a
// clip to come prepared.
struct Recorder : FrameInput, FrameRenderer {
    std::string log;
    int framesLeft = 1000;
    std::vector<double> waits;
    Canvas state = Canvas::Kept;
    std::vector<Rect> lastChanged;
    std::size_t lastItems = 0;

    bool deliver(double waitMs) override
    {
        waits.push_back(waitMs);
        if (framesLeft-- <= 0) return false;
        log += "i";
        return true;
    }
    Canvas canvas() override
    {
        log += "c";
        return state;
    }
    void draw(const std::vector<DrawItem>& items, const std::vector<Rect>& changed) override
    {
        log += changed.empty() ? "d" : "p";
        lastChanged = changed;
        lastItems = items.size();
    }
    void prepare(const AssetLibrary&, std::string_view symbol) override { log += "[" + std::string(symbol) + "]"; }
};

class FrameDriverTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        sprite = std::make_shared<Sprite>();
        sprite->look = {true, {0, 0, 40, 40}, 0xAA0000, ""};
        sprite->x = 100;
        sprite->y = 100;
        rt().stage().addChild(sprite);
        rt().stage().addEventListener(Event::ENTER_FRAME, ListenerKey::tagged(this, 1),
                                      [this](Event&) { rec.log += "t"; });
    }
    Recorder rec;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(FrameDriverTest, AFrameDeliversInputThenTicksThenDrawsWhatChanged)
{
    SteppedPace pace(24);
    FrameDriver driver(rt(), pace, rec, &rec);
    driver.setAfterTicks([this] { rec.log += "a"; });

    ASSERT_TRUE(driver.frame());
    EXPECT_EQ(rec.log, "itacd") << "the first picture is drawn whole";
    EXPECT_EQ(rec.lastItems, 1u);

    rec.log.clear();
    ASSERT_TRUE(driver.frame());
    EXPECT_EQ(rec.log, "itac") << "a stage at rest is not drawn again";

    rec.log.clear();
    sprite->x = 110;
    ASSERT_TRUE(driver.frame());
    EXPECT_EQ(rec.log, "itacp");
    EXPECT_EQ(rec.lastChanged, (std::vector<Rect>{{100, 100, 50, 40}})) << "where it was and where it is";

    // A canvas that lost its picture gets a whole one, even of a stage at rest; one that is missing gets none,
    // and what changed meanwhile is still drawn once it is back.
    rec.log.clear();
    rec.state = FrameRenderer::Canvas::Lost;
    driver.frame();
    rec.state = FrameRenderer::Canvas::Missing;
    sprite->y = 300;
    driver.frame();
    rec.state = FrameRenderer::Canvas::Kept;
    driver.frame();
    EXPECT_EQ(rec.log, "itacd" "itac" "itacp");
    EXPECT_EQ(rec.lastChanged, (std::vector<Rect>{{110, 100, 40, 40}, {110, 300, 40, 40}}));
    EXPECT_EQ(driver.pictures(), 4u);
    EXPECT_EQ(driver.wholePictures(), 2u);
}

TEST_F(FrameDriverTest, ClipsSaidToBeComingReachTheRendererBeforeTheFrameIsDrawn)
{
    SteppedPace pace(24);
    FrameDriver driver(rt(), pace, rec, &rec);
    driver.setAfterTicks([] {
        preparePictures("lvl5");
        preparePictures("lvl11");
    });
    driver.frame();
    EXPECT_EQ(rec.log, "it[lvl5][lvl11]cd");
    rec.log.clear();
    driver.setAfterTicks({});
    driver.frame();
    EXPECT_EQ(rec.log, "itc") << "each name once";
}

TEST_F(FrameDriverTest, TheRunEndsWhenTheInputSaysSoWithoutAnotherTick)
{
    rec.framesLeft = 3;
    SteppedPace pace(24);
    FrameDriver driver(rt(), pace, rec);   // no renderer: nothing asked, nothing drawn
    driver.run();
    EXPECT_EQ(rec.log, "ititit");
    EXPECT_EQ(rt().ticks(), 3u);
    EXPECT_FALSE(driver.frame());
    EXPECT_EQ(rt().ticks(), 3u);
}

TEST_F(FrameDriverTest, RealTimeWaitsForInputUntilTheTickIsDueAndIdlesAtRateZero)
{
    double now = 0;
    RealTimePace pace([&now] { return now; });
    rt().stage().frameRate = 50;
    FrameDriver driver(rt(), pace, rec);
    driver.frame();   // no time passed: no tick
    now += 20;
    driver.frame();
    EXPECT_EQ(rec.log, "i" "it");
    EXPECT_EQ(rec.waits, (std::vector<double>{20, 20}));

    // At rate 0 the clock still moves, so timers fall due.
    bool fired = false;
    rt().setTimeout([&fired] { fired = true; }, 100);
    rt().stage().frameRate = 0;
    now += 150;
    driver.frame();
    EXPECT_EQ(rt().ticks(), 1u);
    EXPECT_TRUE(fired);
}

} // namespace
} // namespace platform::testing
