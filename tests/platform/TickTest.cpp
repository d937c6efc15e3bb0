// The frame loop: phase order, the ENTER_FRAME broadcast, the virtual clock, timers and the small services.
#include "PlatformFixture.h"

#include "platform/Document.h"
#include "platform/Services.h"
#include "platform/Stage.h"

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform::testing {

// tk_marker is built from its symbol name and has no link to a test's locals, so it writes to this
// namespace-scope string. The Tick fixture binds its log reference to the same string, which puts
// playhead, listener and timer output into one sequence.
std::string g_tickLog;

} // namespace platform::testing

// Writes "P" each time its playhead enters frame 2.
class tk_marker : public platform::MovieClip {
public:
    // Script indexes count from zero, so index 1 is frame 2. Creation shows frame 1 and writes
    // nothing.
    tk_marker() { addFrameScript({{1, [] { platform::testing::g_tickLog += "P"; }}}); }
};
GNORP_SYMBOL_CLASS(tk_marker);

namespace platform::testing {
namespace {

// A listener is registered by its address together with Rec::on, so adding the same Rec twice to
// one dispatcher counts as one registration.
struct Rec {
    std::string& log;
    std::string letter;
    std::function<void()> before;
    void on(Event& e)
    {
        EXPECT_EQ(e.type, Event::ENTER_FRAME);
        log += letter;
        // The letter is logged before the hook runs, so a hook that throws or ticks again has
        // still left its mark.
        if (before) before();
    }
};

// A dispatcher that is no display object, which shows that ENTER_FRAME does not depend on the
// display list.
class Level : public EventDispatcher {};

class Tick : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The string outlives a single test, so text from an earlier test in the same process
        // would otherwise lead this one's log.
        g_tickLog.clear();
    }
    void TearDown() override
    {
        // The streamed front() is evaluated only when the check fails, so it is not called on an
        // empty list. A test that provokes errors on purpose has to clear lines before it ends.
        EXPECT_TRUE(errors().empty()) << errors().front();
        PlatformTest::TearDown();
    }
    std::string& log = g_tickLog;
    // Each Rec binds its reference to log during construction, so log must stay declared above
    // them.
    Rec a{log, "a", {}}, b{log, "b", {}}, c{log, "c", {}}, d{log, "d", {}};
};

TEST_F(Tick, PlayheadsThenEnterFrameThenTimers)
{
    add(symbolDef("tk_marker", 2));
    // The clip has to be on the stage, since the tick steps only clips there. The tick takes it
    // from frame 1 to 2 and writes P, the broadcast writes E, and the timer, due at once, still
    // comes last.
    rt().stage().addChild(createClip("tk_marker"));
    Level level;
    Rec e{log, "E", {}};
    level.addEventListener(Event::ENTER_FRAME, &e, &Rec::on);
    setTimeout([this] { log += "T"; }, 0);
    rt().tick();
    EXPECT_EQ(log, "PET");
}

// b and d share one dispatcher and c, on another, was registered between them. Going dispatcher by
// dispatcher would give "abdc" instead of "abcd".
TEST_F(Tick, EnterFrameReachesEveryRegistrationInGlobalOrder)
{
    // On stage, off stage and not a display object at all: one order, that of registration.
    auto onStage = std::make_shared<Sprite>();
    rt().stage().addChild(onStage);
    auto offStage = std::make_shared<Sprite>();
    Level level;
    offStage->addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    level.addEventListener(Event::ENTER_FRAME, &b, &Rec::on);
    onStage->addEventListener(Event::ENTER_FRAME, &c, &Rec::on);
    level.addEventListener(Event::ENTER_FRAME, &d, &Rec::on);
    offStage->addEventListener(Event::ENTER_FRAME, &a, &Rec::on);   // no-op: keeps its place
    rt().tick();
    EXPECT_EQ(log, "abcd");
}

TEST_F(Tick, RegistrationsDuringTheBroadcastWaitForTheNextTick)
{
    Level level;
    // After this hook the registrations stand as a, d, b. The first tick logs only "a", and the
    // second adds "adb", which makes "aadb".
    a.before = [&] {
        level.removeEventListener(Event::ENTER_FRAME, &c, &Rec::on);   // later in this broadcast: skipped
        level.addEventListener(Event::ENTER_FRAME, &d, &Rec::on);      // first runs next tick
        level.removeEventListener(Event::ENTER_FRAME, &b, &Rec::on);   // removed and re-added: goes last,
        level.addEventListener(Event::ENTER_FRAME, &b, &Rec::on);      // and not in this broadcast
    };
    level.addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    level.addEventListener(Event::ENTER_FRAME, &b, &Rec::on);
    level.addEventListener(Event::ENTER_FRAME, &c, &Rec::on);
    rt().tick();
    EXPECT_EQ(log, "a");
    // Left in place, the hook would remove and re-add b and d's neighbours again in the second
    // tick and hide the order left by the first.
    a.before = nullptr;
    rt().tick();
    EXPECT_EQ(log, "aadb");
}

TEST_F(Tick, ADestroyedDispatcherDropsItsRegistrations)
{
    auto level = std::make_unique<Level>();
    Level keeper;
    // a is registered on keeper, so the hook does not destroy the dispatcher whose listener is
    // running. b loses its turn in both ticks, and c still gets its own.
    a.before = [&] { level.reset(); };   // destroys b's dispatcher before b's turn in the same broadcast
    keeper.addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    level->addEventListener(Event::ENTER_FRAME, &b, &Rec::on);
    keeper.addEventListener(Event::ENTER_FRAME, &c, &Rec::on);
    rt().tick();
    rt().tick();
    EXPECT_EQ(log, "acac");
}

TEST_F(Tick, ErrorsInAnEnterFrameHandlerEndOnlyThatHandler)
{
    Level level;
    a.before = [] { throw NullReferenceError("gone"); };
    level.addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    level.addEventListener(Event::ENTER_FRAME, &b, &Rec::on);
    rt().tick();
    EXPECT_EQ(log, "ab");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "enterFrame listener: gone");
    // The expected error has been checked, so it is dropped here to let TearDown's check for no
    // errors pass.
    lines.clear();
}

TEST_F(Tick, ATickFromInsideATickIsRefusedAndTheNextTickRuns)
{
    Level level;
    a.before = [this] { rt().tick(); };
    level.addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    level.addEventListener(Event::ENTER_FRAME, &b, &Rec::on);
    // Unlike a NullReferenceError, the logic_error leaves the outer tick and ends the broadcast
    // before b. The log is "a" after this line, and the full second tick adds "ab". That second
    // tick also shows that the throw does not leave the runtime marked as ticking.
    EXPECT_THROW(rt().tick(), std::logic_error);
    a.before = nullptr;
    rt().tick();
    EXPECT_EQ(log, "aab");
}

TEST_F(Tick, FrameRateZeroStopsTicksButNotIdleTime)
{
    add(symbolDef("walk", 5));
    auto clip = createClip("walk");
    rt().stage().addChild(clip);
    Level level;
    level.addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    bool fired = false;
    setTimeout([&] { fired = true; }, 100);

    rt().stage().frameRate = 0;
    // At rate zero a tick changes nothing: no playhead step, no broadcast, no clock time and no
    // count.
    for (int i = 0; i < 10; ++i) rt().tick();
    EXPECT_EQ(rt().ticks(), 0u);
    EXPECT_EQ(rt().nowMs(), 0);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(log, "");

    // Idle time moves the clock and runs timers without a frame. 99 ms leaves the 100 ms timer
    // pending and one more makes it due, while the clip stays on frame 1.
    rt().idle(99);
    EXPECT_FALSE(fired);
    rt().idle(1);
    EXPECT_TRUE(fired);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(log, "");

    rt().stage().frameRate = 24;
    rt().tick();
    EXPECT_EQ(rt().ticks(), 1u);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(log, "a");
}

TEST_F(Tick, TimersFireInTheFirstTickAtOrPastTheirTime)
{
    struct Case {
        double frameRate, delay;
        std::uint64_t firesInTick;
    };
    const Case cases[] = {
        {25, 80, 2},     // due exactly at the tick's time
        {25, 81, 3},
        {24, 600, 15},   // 14 ticks are 583.3 ms, 15 are 625 ms
        {24, 1000, 24},  // 24 periods of 41.66 ms summed fall a hair short of 1000 ms: still due on tick 24
        {24, 0, 1},
        {24, -5, 1},
    };
    for (const auto& tc : cases) {
        // Each case needs a clock at zero and no timers left over, because the expected tick
        // number counts from the start.
        resetWith({});
        rt().stage().frameRate = tc.frameRate;
        std::uint64_t firedIn = 0;
        // ticks() counts completed ticks, so the one now running is that count plus one. At 25 fps
        // a tick is 40 ms: a delay of 81 misses tick 2 at 80 ms and fires in tick 3 at 120 ms.
        setTimeout([&] { firedIn = rt().ticks() + 1; }, tc.delay);
        EXPECT_EQ(rt().pendingTimers(), 1u);
        // The bound of 40 lies past the latest expected tick, 24, so a timer that does not fire
        // fails the check instead of looping forever.
        for (int i = 0; i < 40 && !firedIn; ++i) rt().tick();
        EXPECT_EQ(firedIn, tc.firesInTick) << tc.frameRate << " fps, " << tc.delay << " ms";
        EXPECT_EQ(rt().pendingTimers(), 0u);
    }
}

TEST_F(Tick, TimersRunEarliestFirstAndThoseSetMeanwhileWait)
{
    // One tick spans 100 ms here, so the timers at 20, 50 and 50 ms all fall due in the first.
    // Equal times keep the order in which they were set, hence 2 before 3.
    rt().stage().frameRate = 10;
    setTimeout([&] { log += "2"; }, 50);
    setTimeout([&] {
        log += "1";
        // Due at once, but set while timers are running, so it waits for the second tick. The
        // throw that follows ends only this callback and does not cancel the timer just set.
        setTimeout([&] { log += "n"; }, 0);
        throw NullReferenceError("timer failed");
    }, 20);
    setTimeout([&] { log += "3"; }, 50);
    rt().tick();
    EXPECT_EQ(log, "123");
    rt().tick();
    EXPECT_EQ(log, "123n");
    EXPECT_EQ(errors(), (std::vector<std::string>{"timer: timer failed"}));
    lines.clear();
}

TEST_F(Tick, TheClockAdvancesOneFrameBeforeTheTickAndTraceLinesCountCompletedTicks)
{
    rt().stage().frameRate = 40;
    Level level;
    a.before = [&] {
        // At 40 fps a frame is 25 ms. In the first tick ticks() is still 0 while the clock reads
        // 25, and in the second they are 1 and 50.
        EXPECT_DOUBLE_EQ(rt().nowMs(), 25.0 * (rt().ticks() + 1));
        trace("in tick");
    };
    level.addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    rt().tick();
    rt().tick();
    trace("after");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"f":0,"trace":"in tick"})");
    EXPECT_EQ(lines[1].dump(), R"({"f":1,"trace":"in tick"})");
    EXPECT_EQ(lines[2].dump(), R"({"f":2,"trace":"after"})");
}

TEST_F(Tick, RandomIsOneSeedableSource)
{
    rt().seed(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) first.push_back(Math::random());
    for (double v : first) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    rt().seed(42);
    for (double v : first) EXPECT_EQ(Math::random(), v);
    rt().seed(43);
    EXPECT_NE(Math::random(), first[0]);
    // A fresh runtime starts from the same sequence as seed 0.
    resetWith({});
    // The value must be drawn before seeding with 0, otherwise the two sequences would not be
    // compared from their starts.
    double fresh = Math::random();
    rt().seed(0);
    EXPECT_EQ(Math::random(), fresh);
}

TEST_F(Tick, ServicesReadTheDeviceAndTraceUrls)
{
    DeviceSettings device;
    device.language = "zh-TW";
    device.screenResolutionX = 2048;
    device.os = "Test OS";
    // The reset is called directly to pass in the device, so the sink that collects lines is set
    // on the new runtime below.
    Runtime::reset({}, device);
    lines.clear();
    rt().trace().setSink([this](const TraceObject& line) { lines.push_back(line); });
    EXPECT_EQ(Capabilities::language(), "zh-TW");
    EXPECT_EQ(Capabilities::screenResolutionX(), 2048);
    EXPECT_EQ(Capabilities::os(), "Test OS");

    std::vector<std::string> opened;
    // No opener is set yet, so this address is only traced. That is why two lines are expected but
    // one opened address.
    navigateToURL(URLRequest("https://example.invalid/a"));
    rt().setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    navigateToURL(URLRequest("https://example.invalid/b"), "_blank");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/b"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].dump(), R"({"f":0,"url":"https://example.invalid/b"})");
}

TEST_F(Tick, ResetGivesAFreshWorldButKeepsSymbolClasses)
{
    Level level;
    level.addEventListener(Event::ENTER_FRAME, &a, &Rec::on);
    setTimeout([&] { log += "T"; }, 0);
    rt().stage().addChild(std::make_shared<Sprite>());
    rt().tick();
    // level outlives the reset, yet its registration does not: the later tick adds nothing to
    // "aT". The class registry is separate from the runtime and keeps tk_marker.
    resetWith({});
    EXPECT_EQ(rt().ticks(), 0u);
    EXPECT_EQ(rt().nowMs(), 0);
    EXPECT_EQ(rt().stage().numChildren(), 0);
    EXPECT_EQ(rt().pendingTimers(), 0u);
    EXPECT_NE(SymbolClasses::find("tk_marker"), nullptr);
    rt().tick();
    EXPECT_EQ(log, "aT");
}

TEST_F(Tick, DictionaryDoesNotKeepItsKeysAlive)
{
    Dictionary<DisplayObject, int> silence;
    auto kept = std::make_shared<Sprite>();
    auto dropped = std::make_shared<Sprite>();
    silence[kept] = 1;
    silence[dropped] = 2;
    std::weak_ptr<Sprite> watch = dropped;
    // This releases the only strong reference. The dictionary must neither hold the key nor go on
    // counting its entry, so the size falls from 2 to 1.
    dropped.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(silence.size(), 1u);
    ASSERT_NE(silence.find(kept), nullptr);
    EXPECT_EQ(*silence.find(kept), 1);
}

} // namespace
} // namespace platform::testing
