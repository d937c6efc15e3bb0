// Event dispatch: listener identity, snapshots, phases and bubbling, re-entrancy and the error boundary.
#include "PlatformFixture.h"

#include "platform/Stage.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::testing {
namespace {

// A game event: traced on every dispatch.
class GameEvent : public Event {
public:
    using Event::Event;
    bool traced() const override { return true; }
};

// A listener owner whose handlers write one letter each to a shared log; `before` runs first inside the
// handler so a test can add, remove or destroy things from it.
struct Rec {
    std::string& log;
    std::function<void(Rec&, Event&)> before;
    std::string letter;
    void on(Event& e)
    {
        log += letter;
        if (before) before(*this, e);
    }
    void other(Event&) { log += letter + "'"; }
};

// A non-display dispatcher, the way levels and menus own theirs.
class Level : public EventDispatcher {};

class Events : public PlatformTest {
protected:
    std::string log;
    Rec a{log, {}, "a"}, b{log, {}, "b"}, c{log, {}, "c"};
};

TEST_F(Events, ReaddingIsANoOpThatKeepsItsPlace)
{
    Level level;
    level.addEventListener("x", &a, &Rec::on);
    level.addEventListener("x", &b, &Rec::on);
    level.addEventListener("x", &a, &Rec::on);
    level.addEventListener("x", &a, &Rec::other);   // another member of the same owner is another listener
    level.dispatchEvent(Event("x"));
    EXPECT_EQ(log, "aba'");

    log.clear();
    level.removeEventListener("x", &a, &Rec::on);
    level.removeEventListener("x", &c, &Rec::on);   // absent: no-op
    level.removeEventListener("y", &b, &Rec::on);   // other type: no-op
    level.dispatchEvent(Event("x"));
    EXPECT_EQ(log, "ba'");
    EXPECT_TRUE(level.hasEventListener("x", &b, &Rec::on));
    EXPECT_FALSE(level.hasEventListener("x", &a, &Rec::on));
    EXPECT_FALSE(level.hasEventListener("y"));
}

TEST_F(Events, ListenersAddedOrRemovedDuringDispatchFollowTheSnapshot)
{
    Level level;
    a.before = [&](Rec&, Event&) {
        level.removeEventListener("x", &b, &Rec::on);   // before its turn: does not run
        level.addEventListener("x", &c, &Rec::on);      // after the snapshot: waits for the next event
    };
    level.addEventListener("x", &a, &Rec::on);
    level.addEventListener("x", &b, &Rec::on);
    level.dispatchEvent(Event("x"));
    EXPECT_EQ(log, "a");
    a.before = nullptr;
    level.dispatchEvent(Event("x"));
    EXPECT_EQ(log, "aac");
}

TEST_F(Events, RemoveAndReaddDuringDispatchMovesTheListenerToTheEnd)
{
    Level level;
    a.before = [&](Rec&, Event&) {
        level.removeEventListener("x", &b, &Rec::on);
        level.addEventListener("x", &b, &Rec::on);
    };
    level.addEventListener("x", &a, &Rec::on);
    level.addEventListener("x", &b, &Rec::on);
    level.addEventListener("x", &c, &Rec::on);
    level.dispatchEvent(Event("x"));
    EXPECT_EQ(log, "ac");
    a.before = nullptr;
    level.dispatchEvent(Event("x"));
    EXPECT_EQ(log, "acacb");
}

TEST_F(Events, MouseEventsBubbleFromTheTargetToTheStage)
{
    auto panel = std::make_shared<Sprite>();
    auto item = std::make_shared<Sprite>();
    rt().stage().addChild(panel);
    panel->addChild(item);

    std::string phases;
    auto note = [&](const std::string& who) {
        return [&, who](Rec&, Event& e) {
            phases += who + std::to_string(static_cast<int>(e.eventPhase));
            EXPECT_EQ(e.target, item.get());
        };
    };
    a.before = note("item");
    b.before = note("panel");
    c.before = note("stage");
    item->addEventListener(MouseEvent::MOUSE_DOWN, &a, &Rec::on);
    panel->addEventListener(MouseEvent::MOUSE_DOWN, &b, &Rec::on);
    rt().stage().addEventListener(MouseEvent::MOUSE_DOWN, &c, &Rec::on);
    Rec currentTargets{log, [&](Rec&, Event& e) { phases += e.currentTarget == panel.get() ? "@panel" : "@?"; }, ""};
    panel->addEventListener(MouseEvent::MOUSE_DOWN, &currentTargets, &Rec::on);

    item->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, 1, 2));
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(phases, "item2panel3@panelstage3");

    // An event that does not bubble stays at its target.
    log.clear();
    a.before = b.before = c.before = nullptr;
    item->addEventListener("plain", &a, &Rec::on);
    panel->addEventListener("plain", &b, &Rec::on);
    item->dispatchEvent(Event("plain"));
    EXPECT_EQ(log, "a");
}

TEST_F(Events, EachNodeIsSnapshottedWhenTheEventReachesIt)
{
    auto panel = std::make_shared<Sprite>();
    auto item = std::make_shared<Sprite>();
    panel->addChild(item);
    a.before = [&](Rec&, Event&) {
        panel->removeEventListener(MouseEvent::MOUSE_UP, &b, &Rec::on);   // panel not reached yet: b is skipped
        panel->addEventListener(MouseEvent::MOUSE_UP, &c, &Rec::on);      // and c runs when it is reached
    };
    item->addEventListener(MouseEvent::MOUSE_UP, &a, &Rec::on);
    panel->addEventListener(MouseEvent::MOUSE_UP, &b, &Rec::on);
    item->dispatchEvent(MouseEvent(MouseEvent::MOUSE_UP, 0, 0));
    EXPECT_EQ(log, "ac");
}

TEST_F(Events, BubblePathIsFixedWhenDispatchStarts)
{
    auto panel = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    auto item = std::make_shared<Sprite>();
    panel->addChild(item);
    a.before = [&](Rec&, Event&) {
        panel->removeChild(*item);   // the handler takes the target off the list and drops the test's hold
        other->addChild(item);
        item.reset();
    };
    std::weak_ptr<Sprite> watch = item;
    item->addEventListener(MouseEvent::MOUSE_DOWN, &a, &Rec::on);
    item->addEventListener(MouseEvent::MOUSE_DOWN, &c, &Rec::on);
    panel->addEventListener(MouseEvent::MOUSE_DOWN, &b, &Rec::on);
    other->addEventListener(MouseEvent::MOUSE_DOWN, &c, &Rec::other);
    watch.lock()->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, 0, 0));
    EXPECT_EQ(log, "acb");
}

TEST_F(Events, ATargetDestroyedByItsOwnListenerEndsTheDispatch)
{
    // The clip holds the only reference and the handler drops it while its dispatch runs.
    auto holder = std::make_shared<Sprite>();
    auto clip = std::make_shared<Sprite>();
    holder->addChild(clip);
    Sprite* raw = clip.get();
    clip.reset();
    a.before = [&](Rec&, Event&) { holder->removeChild(*raw); };
    raw->addEventListener(MouseEvent::MOUSE_DOWN, &a, &Rec::on);
    raw->addEventListener(MouseEvent::MOUSE_DOWN, &b, &Rec::on);
    holder->addEventListener(MouseEvent::MOUSE_DOWN, &c, &Rec::on);
    raw->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, 0, 0));
    // The dispatch kept the clip alive to its end: its other listener and its old parent still ran.
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(holder->numChildren(), 0);

    // A non-display dispatcher cannot be kept alive: its remaining listeners are skipped, and nothing touches
    // the freed object (run under AddressSanitizer).
    log.clear();
    auto level = std::make_unique<Level>();
    a.before = [&](Rec&, Event&) { level.reset(); };
    level->addEventListener("Win", &a, &Rec::on);
    level->addEventListener("Win", &b, &Rec::on);
    level->dispatchEvent(GameEvent("Win"));
    EXPECT_EQ(log, "a");
    EXPECT_EQ(level, nullptr);
}

TEST_F(Events, NullReferenceEndsOnlyTheListenerThatRaisedIt)
{
    Level level;
    auto scene = std::make_shared<Sprite>();
    a.before = [&](Rec&, Event&) {
        scene->clip("missing").gotoAndStop(2);
        log += "not reached";
    };
    b.before = [&](Rec&, Event&) { scene->removeChild(std::make_shared<Sprite>()); };
    level.addEventListener("x", &a, &Rec::on);
    level.addEventListener("x", &b, &Rec::on);
    level.addEventListener("x", &c, &Rec::on);
    EXPECT_TRUE(level.dispatchEvent(Event("x")));
    EXPECT_EQ(log, "abc");
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_NE(errors()[0].find("x listener: no child \"missing\""), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[1].find("removeChild"), std::string::npos) << errors()[1];
}

TEST_F(Events, NestedDispatchesAreGuardedOneByOne)
{
    Level outer, inner;
    a.before = [&](Rec&, Event&) {
        inner.dispatchEvent(Event("in"));
        log += ")";
    };
    b.before = [&](Rec&, Event&) { throw NullReferenceError("inner failed"); };
    outer.addEventListener("out", &a, &Rec::on);
    inner.addEventListener("in", &b, &Rec::on);
    inner.addEventListener("in", &c, &Rec::on);
    outer.dispatchEvent(Event("out"));
    EXPECT_EQ(log, "abc)");
    EXPECT_EQ(errors(), (std::vector<std::string>{"in listener: inner failed"}));
}

TEST_F(Events, AHandlerOfTheWrongEventClassIsAnError)
{
    struct Taker {
        int calls = 0;
        void onMouse(MouseEvent&) { ++calls; }
    } taker;
    Level level;
    level.addEventListener("x", &taker, &Taker::onMouse);
    level.dispatchEvent(Event("x"));
    level.dispatchEvent(MouseEvent("x", 0, 0));
    EXPECT_EQ(taker.calls, 1);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(Events, GameEventsAreTracedWithTheirDispatcherClass)
{
    Level level;
    level.dispatchEvent(GameEvent("Win"));
    level.dispatchEvent(Event("quiet"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].dump(), R"({"f":0,"ev":"Win","from":"Level"})");
}

TEST_F(Events, ToStringNamesTheEventClass)
{
    GameEvent win("Win");
    std::string seen;
    struct Catch {
        std::string* seen;
        void on(Event& e) { *seen = e.toString(); }
    } catcher{&seen};
    Level level;
    level.addEventListener("Win", &catcher, &Catch::on);
    level.dispatchEvent(win);
    EXPECT_EQ(seen, R"([GameEvent type="Win" bubbles=false cancelable=false eventPhase=2])");
    EXPECT_EQ(Event("x", true).toString(), R"([Event type="x" bubbles=true cancelable=false eventPhase=0])");
    EXPECT_EQ(MouseEvent(MouseEvent::MOUSE_UP, 3, 4.5).toString(),
              R"([MouseEvent type="mouseUp" bubbles=true cancelable=false eventPhase=0 stageX=3 stageY=4.5])");

    auto copy = win.clone();
    EXPECT_EQ(copy->type, "Win");
    EXPECT_EQ(copy->target, nullptr);
    EXPECT_EQ(copy->eventPhase, EventPhase::None);
}

TEST_F(Events, ActivateAndDeactivateGoToTheStage)
{
    rt().stage().addEventListener(Event::ACTIVATE, &a, &Rec::on);
    rt().stage().addEventListener(Event::DEACTIVATE, &b, &Rec::on);
    rt().deactivate();
    rt().activate();
    EXPECT_EQ(log, "ba");
}

// A screen that registers on a longer-lived dispatcher (the stage, a shared clip) and is destroyed without
// taking its listeners off. Its handler touches only the log, so the old behaviour (calling into the freed
// owner) shows as a letter rather than as a crash.
class Screen : public EventDispatcher {
public:
    explicit Screen(std::string& log) : log_(&log) {}
    void on(Event&) { *log_ += "s"; }

private:
    std::string* log_;
};

TEST_F(Events, AListenerWhoseOwnerIsGoneDoesNothing)
{
    for (const std::string& type : std::vector<std::string>{"x", Event::ENTER_FRAME}) {
        SCOPED_TRACE(type);
        log.clear();
        Level level;
        auto screen = std::make_unique<Screen>(log);
        level.addEventListener(type, screen.get(), &Screen::on);
        level.addEventListener(type, &a, &Rec::on);
        screen.reset();

        if (type == Event::ENTER_FRAME) {
            rt().tick();
        } else {
            level.dispatchEvent(Event(type));
        }
        EXPECT_EQ(log, "a") << "the other listeners still run, the gone owner's does not";
        EXPECT_TRUE(errors().empty());
    }
}

} // namespace
} // namespace platform::testing
