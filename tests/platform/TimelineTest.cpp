// Timelines: frame arithmetic, frame scripts, creation and the identity of placed children.
#include "PlatformFixture.h"

#include "platform/FrameName.h"

#include <cmath>
#include <limits>

namespace platform::testing {

// Every test clip class writes what its scripts do here.
std::string g_log;

} // namespace platform::testing

using platform::testing::g_log;

// A caption: frame 1 switches to the interface language (frame lang + 1) and then stops; every other frame
// only stops. The language comes from a static, as the game's global state does.
class tl_capt : public platform::MovieClip {
public:
    // Counts from zero, so 0 means frame 1. It must be set before the clip is created, because
    // frame 1's script reads it during creation.
    static inline int lang = 0;
    tl_capt()
    {
        addFrameScript({{0, [this] { frame1(); }}});
        // Indexes 1 to 15 are frames 2 to 16. Each script copies i, since the loop variable is
        // gone by the time the script runs.
        for (int i = 1; i < 16; ++i) {
            addFrameScript({{i, [this, i] {
                                 g_log += "(" + std::to_string(i + 1) + ")";
                                 stop();
                             }}});
        }
    }

private:
    void frame1()
    {
        g_log += "[1";
        // The target frame's script runs before this call returns. With lang 4, "(5)" is written
        // between the two parts, giving "[1(5) stop]"; with lang 0 the frame is already shown and
        // nothing runs.
        gotoAndStop(lang + 1);
        g_log += " stop]";
        stop();
    }
};
GNORP_SYMBOL_CLASS(tl_capt);

// Records its frame 1; used as a child to show that children are built before their parent's script.
class tl_kid : public platform::MovieClip {
public:
    tl_kid()
    {
        // The name comes from the placement and is already set when this script runs during
        // creation.
        addFrameScript({{0, [this] { g_log += "kid(" + name + ")"; }}});
    }
};
GNORP_SYMBOL_CLASS(tl_kid);

// clip("k") raises an error if the child is missing, so the log text appears only if the child was
// built first.
class tl_parent : public platform::MovieClip {
public:
    tl_parent()
    {
        addFrameScript({{0, [this] {
            // The child is reachable by name in the parent's own frame-1 script.
            g_log += "parent(" + std::to_string(clip("k").currentFrame()) + ")";
        }}});
    }
};
GNORP_SYMBOL_CLASS(tl_parent);

// Each entered frame writes its number; frame 1 and frame 3 scripts only.
class tl_steps : public platform::MovieClip {
public:
    tl_steps()
    {
        // Index 59 is frame 60, which only a symbol of 60 frames reaches. Shorter symbols can use
        // the same class, and that script then does not run.
        addFrameScript({{0, [] { g_log += "1"; }}, {2, [] { g_log += "3"; }}, {59, [] { g_log += "60"; }}});
    }
};
GNORP_SYMBOL_CLASS(tl_steps);

// Stop frames are numbered from 1, unlike the indexes given to addFrameScript, so this stops on
// frame 1.
GNORP_STOP_SYMBOLS({{"tl_bird", {1}}});

// Frame 2 reaches a child that is not there; frame 3 records that the clip went on.
class tl_broken : public platform::MovieClip {
public:
    tl_broken()
    {
        addFrameScript({{1, [this] {
                             g_log += "2";
                             // The lookup itself throws, so stop() is not reached and the clip
                             // stays playing. That lets the next tick take it to frame 3.
                             clip("absent").stop();
                             g_log += "not reached";
                         }},
                        {2, [] { g_log += "3"; }}});
    }
};
GNORP_SYMBOL_CLASS(tl_broken);

// Frame 2 takes the clip off its parent, which held the last reference to it, then goes on using the clip
// and fails, so the traced error names the clip as well.
class tl_leaver : public platform::MovieClip {
public:
    tl_leaver()
    {
        addFrameScript({{1, [this] {
                             // From here on the stage no longer owns the clip. The use of name and
                             // the lookup below rely on the caller of the script, a tick or a
                             // goto, keeping the clip alive until the script has returned.
                             parent()->removeChild(*this);
                             g_log += "left " + name + ";";
                             clip("absent");
                         }}});
    }
};
GNORP_SYMBOL_CLASS(tl_leaver);

// Frame 2 changes the stage in the middle of the tick: drops "victim" (the stage held its last reference),
// moves "moved" into a container off the display list and adds a new clip, "added".
class tl_rearranger : public platform::MovieClip {
public:
    // The script cannot see a test's locals, so the container is passed through this static. The
    // test must set it before frame 2 is entered and release it at the end.
    static inline std::shared_ptr<platform::Sprite> away;
    tl_rearranger()
    {
        addFrameScript({{1, [this] {
                             auto& stage = *parent();
                             stage.removeChild(stage.child("victim"));
                             // Adding a clip to another container also takes it off its old
                             // parent, so no separate removal is needed.
                             away->addChild(stage.getChildByName("moved"));
                             stage.addChild(platform::createClip("walk")).name = "added";
                         }}});
    }
};
GNORP_SYMBOL_CLASS(tl_rearranger);

namespace platform::testing {
namespace {

class Timeline : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Creating a clip already runs its frame 1 script, so text left by an earlier test would
        // mix with the first lines of this one.
        g_log.clear();
    }
    void TearDown() override
    {
        EXPECT_TRUE(errors().empty()) << errors().front();
        PlatformTest::TearDown();
    }
    // Frame 1's script has run by the time the clip joins the stage, so that script has no parent
    // to reach. The returned pointer is a second owner: a test that needs the stage to hold the
    // last reference must not keep it.
    std::shared_ptr<MovieClip> onStage(std::string_view symbol)
    {
        auto clip = createClip(symbol);
        rt().stage().addChild(clip);
        return clip;
    }
};

TEST_F(Timeline, CreatedClipShowsFrameOneAndPlays)
{
    // No class is registered for "walk", so it gives a plain MovieClip without scripts. Other
    // tests use it where only the playhead matters.
    add(symbolDef("walk", 5));
    auto clip = createClip("walk");
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 5);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->symbolName(), "walk");
}

TEST_F(Timeline, FrameArgumentsAreTruncatedThenClamped)
{
    add(symbolDef("tl_steps", 60));
    // NaN cannot be ordered against the frame range, so it needs its own rule: it goes to frame 1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double from, to;
        int shown;
        const char* scripts;
    };
    const Case cases[] = {
        {1, 0, 1, ""},          // frame 0 shows frame 1, which is already shown: no script
        {3, 0, 1, "1"},
        {1, -5, 1, ""},
        {1, 2.9, 2, ""},
        {1, 3.99, 3, "3"},
        {1, 61, 60, "60"},      // one past the last frame shows the last
        {1, 1e12, 60, "60"},
        {3, nan, 1, "1"},
    };
    for (const auto& c : cases) {
        auto clip = createClip("tl_steps");
        clip->gotoAndStop(c.from);
        // Drops what creation and the first goto wrote, leaving only the scripts of the goto under
        // test. From 3 to 0, "13" is cleared, 0 is clamped to 1, and entering frame 1 writes "1".
        g_log.clear();
        clip->gotoAndStop(c.to);
        EXPECT_EQ(clip->currentFrame(), c.shown) << c.from << " -> " << c.to;
        EXPECT_EQ(g_log, c.scripts) << c.from << " -> " << c.to;
        EXPECT_FALSE(clip->isPlaying());
    }
}

TEST_F(Timeline, GotoTheShownFrameRunsNoScriptAndGotoAndPlayOnlySetsPlaying)
{
    add(symbolDef("tl_steps", 5));
    auto clip = createClip("tl_steps");
    EXPECT_EQ(g_log, "1");
    clip->gotoAndStop(3);
    EXPECT_EQ(g_log, "13");
    clip->gotoAndStop(3);
    EXPECT_EQ(g_log, "13");
    // The frame is already shown, so its script does not run again and only the playing state
    // changes.
    clip->gotoAndPlay(3);
    EXPECT_EQ(g_log, "13");
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(Timeline, PlayingClipWrapsToFrameOneAndRunsItsScript)
{
    add(symbolDef("tl_steps", 3));
    auto clip = onStage("tl_steps");
    for (int i = 0; i < 4; ++i) rt().tick();
    // Created on 1, then 2, 3, 1 (its script again), 2.
    EXPECT_EQ(g_log, "131");
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(Timeline, StopOnlyAtOnePlayedFromTwoComesBackToRest)
{
    add(symbolDef("tl_bird", 4));
    auto bird = onStage("tl_bird");
    EXPECT_FALSE(bird->isPlaying());
    // Played from frame 2 right after creation: the frame-1 stop already ran and does not undo it.
    bird->gotoAndPlay(2);
    EXPECT_TRUE(bird->isPlaying());
    int frames[5];
    // The third tick wraps from frame 4 to 1, where the stop script runs again as the frame is
    // entered. The last two ticks show that the clip then rests.
    for (int& f : frames) {
        rt().tick();
        f = bird->currentFrame();
    }
    EXPECT_EQ(std::vector<int>(std::begin(frames), std::end(frames)), (std::vector<int>{3, 4, 1, 1, 1}));
    EXPECT_FALSE(bird->isPlaying());
}

TEST_F(Timeline, OneFrameClipDoesNotReenterItsFrame)
{
    add(symbolDef("tl_steps", 1));
    onStage("tl_steps");
    // With one frame the next frame is the one shown, so the wrap does not count as entering it.
    // The single "1" comes from creation.
    for (int i = 0; i < 5; ++i) rt().tick();
    EXPECT_EQ(g_log, "1");
}

TEST_F(Timeline, OnlyClipsOnTheStageAdvance)
{
    add(symbolDef("walk", 5));
    auto shown = onStage("walk");
    auto detached = createClip("walk");
    auto removed = onStage("walk");
    rt().tick();
    // removed was stepped once, to frame 2, and keeps that frame off the stage. shown gets both
    // ticks and reaches 3.
    rt().stage().removeChild(removed);
    rt().tick();
    EXPECT_EQ(shown->currentFrame(), 3);
    EXPECT_EQ(detached->currentFrame(), 1);
    EXPECT_EQ(removed->currentFrame(), 2);
}

TEST_F(Timeline, EachTickStepsTheDisplayListAsItIsBetweenTicks)
{
    // Changes that keep the number of clips, changes inside a nested container and a clip destroyed after a
    // tick stepped it: the next tick steps exactly the clips on the stage then.
    add(symbolDef("walk", 9));
    add(symbolDef("tl_steps", 9));
    add(symbolDef("box", 1, {clipAt("inner", "walk", 1, 1)}));
    auto box = onStage("box");
    auto inner = std::dynamic_pointer_cast<MovieClip>(box->getChildByName("inner"));
    auto out = onStage("walk");
    // The temporary pointer dies at the end of this line, so the stage holds the last reference
    // and removing the clip later destroys it.
    std::weak_ptr<DisplayObject> dropped = onStage("tl_steps");
    rt().tick();
    // Clears the "1" written at creation. The dropped clip now shows frame 2, so one more step
    // would write "3".
    g_log.clear();

    // Taking out away and putting in on the stage leaves the number of top-level clips the same,
    // so a check by count alone would miss the change.
    rt().stage().removeChild(out);
    auto in = onStage("walk");
    box->removeChild(*inner);
    auto nested = createClip("walk");
    box->addChild(nested);
    // The locked pointer lives only until the end of this statement, after which the clip must be
    // gone.
    rt().stage().removeChild(*dropped.lock());
    ASSERT_TRUE(dropped.expired());
    rt().tick();
    EXPECT_EQ(out->currentFrame(), 2);
    EXPECT_EQ(inner->currentFrame(), 2);
    EXPECT_EQ(in->currentFrame(), 2);
    EXPECT_EQ(nested->currentFrame(), 2);
    EXPECT_EQ(g_log, "") << "the destroyed clip entered its frame 3";

    rt().tick();
    EXPECT_EQ(in->currentFrame(), 3);
    EXPECT_EQ(nested->currentFrame(), 3);
}

TEST_F(Timeline, AFrameScriptThatRearrangesTheStageStopsTheClipsItTakesAway)
{
    add(symbolDef("walk", 9));
    add(symbolDef("tl_steps", 9));
    add(symbolDef("tl_rearranger", 9));
    tl_rearranger::away = std::make_shared<Sprite>();
    auto rearranger = onStage("tl_rearranger");
    // Without this stop the first tick would already enter frame 2 and rearrange the stage before
    // the tick under test.
    rearranger->stop();
    rt().stage().addChild(createClip("tl_steps")).name = "victim";
    std::weak_ptr<DisplayObject> victim = rt().stage().getChildByName("victim");
    auto moved = onStage("walk");
    moved->name = "moved";
    rt().tick();   // the tick knows the clips to step now; nothing changes the display list until the next
    // Frame 1 is already shown, so this only sets the clip playing. The next tick takes it to
    // frame 2 and runs the rearranging script.
    rearranger->gotoAndPlay(1);
    g_log.clear();

    rt().tick();
    EXPECT_EQ(rearranger->currentFrame(), 2);
    EXPECT_TRUE(victim.expired());
    EXPECT_EQ(g_log, "") << "the dropped clip entered its frame 3";
    // The rearranger was added first and is stepped first, so moved leaves the stage before its
    // own turn and stays on the frame 2 of the first tick.
    EXPECT_EQ(moved->currentFrame(), 2);
    EXPECT_EQ(moved->parent(), tl_rearranger::away.get());
    // A clip added during the tick is not stepped by it: it shows frame 1 now and frame 2 after
    // the next tick.
    EXPECT_EQ(rt().stage().clip("added").currentFrame(), 1);

    rt().tick();
    EXPECT_EQ(moved->currentFrame(), 2);
    EXPECT_EQ(rt().stage().clip("added").currentFrame(), 2);
    // The static would otherwise keep the container and the moved clip alive after the test.
    tl_rearranger::away.reset();
}

TEST_F(Timeline, CaptionFrameOneScriptNestsTheLanguageGoto)
{
    add(symbolDef("tl_capt", 16));
    struct Case {
        int lang;
        int frame;
        const char* log;
    };
    const Case cases[] = {
        {0, 1, "[1 stop]"},           // the goto to the shown frame runs nothing
        {15, 16, "[1(16) stop]"},     // the target frame's stop runs inside frame 1's script
        {4, 5, "[1(5) stop]"},
    };
    for (const auto& c : cases) {
        // The language must be in place before onStage, which creates the clip and so runs the
        // script that reads it.
        tl_capt::lang = c.lang;
        g_log.clear();
        auto caption = onStage("tl_capt");
        EXPECT_EQ(caption->currentFrame(), c.frame) << "lang " << c.lang;
        EXPECT_FALSE(caption->isPlaying());
        EXPECT_EQ(g_log, c.log);
        rt().tick();
        EXPECT_EQ(caption->currentFrame(), c.frame) << "a stopped caption stays";
    }
    tl_capt::lang = 0;
}

TEST_F(Timeline, CreationBuildsChildrenOfFrameOneBeforeTheFrameOneScript)
{
    add(symbolDef("tl_kid", 1));
    add(symbolDef("tl_parent", 1, {clipAt("k", "tl_kid", 1, 1, 5, 6)}));
    auto parent = createClip("tl_parent");
    // The child's script runs first, with its name set, then the parent's script finds the child
    // on frame 1.
    EXPECT_EQ(g_log, "kid(k)parent(1)");
    auto& kid = (*parent)("k");
    EXPECT_EQ(kid.name, "k");
    EXPECT_EQ(kid.parent(), parent.get());
    EXPECT_EQ(kid.x, 5);
    EXPECT_EQ(kid.y, 6);
}

TEST_F(Timeline, ChildrenKeepIdentityAlongTheirRunAndAreRemadeAfterAGap)
{
    // "a": one run split into two placements (it moves on frame 3). "b": two runs with a gap on frame 2.
    // "t": a text field over frames 1-4.
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 4,
                  {clipAt("a", "walk", 1, 2, 10, 10), clipAt("b", "walk", 1, 1), clipAt("a", "walk", 3, 4, 50, 60),
                   clipAt("b", "walk", 3, 4), textAt("t", "hello", 1, 4)}));
    auto scene = createClip("scene");
    scene->stop();
    auto a = scene->getChildByName("a");
    auto b = scene->getChildByName("b");
    // The placements carry neither this flag nor the changed text, so finding both later shows
    // that the children were kept and not rebuilt.
    a->buttonMode = true;
    scene->textField("t").text = "changed";

    scene->gotoAndStop(2);
    EXPECT_EQ(scene->getChildByName("a"), a);
    EXPECT_EQ(scene->getChildByName("b"), nullptr);
    // The child is detached when its run ends, but b still owns it. The old object therefore stays
    // alive, and comparing b2 with it below cannot be misled by a reused address.
    EXPECT_EQ(b->parent(), nullptr);

    scene->gotoAndStop(3);
    EXPECT_EQ(scene->getChildByName("a"), a);
    EXPECT_TRUE(a->buttonMode);
    // Frame 3 starts a second placement of the same run, so the position changes from 10, 10 to
    // 50, 60 while the object stays.
    EXPECT_EQ(a->x, 50);
    EXPECT_EQ(a->y, 60);
    auto b2 = scene->getChildByName("b");
    ASSERT_NE(b2, nullptr);
    EXPECT_NE(b2, b);
    EXPECT_EQ(scene->textField("t").text, "changed");

    // A jump back into the run's first placement moves the child back; it is still the same child.
    scene->gotoAndStop(1);
    EXPECT_EQ(scene->getChildByName("a"), a);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(scene->numChildren(), 3);
}

TEST_F(Timeline, APlacementCutShortIsTriedAgainOnTheNextFrameOfTheSamePlacements)
{
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 3,
                  {clipAt("a", "walk", 1, 3), clipAt("broken", "no_such_symbol", 2, 3), clipAt("c", "walk", 2, 3)}));
    auto scene = createClip("scene");
    // Placing frame 2 fails at "broken", before "c" is reached.
    EXPECT_THROW(scene->gotoAndStop(2), NullReferenceError);
    // Frames 2 and 3 have the same placements, so a shortcut for unchanged frames would skip the
    // work. A failed frame must not count as placed, so the goto tries again and fails again.
    EXPECT_THROW(scene->gotoAndStop(3), NullReferenceError) << "frame 3 was taken as placed";
    EXPECT_EQ(scene->getChildByName("c"), nullptr);
    EXPECT_NE(scene->getChildByName("a"), nullptr);
}

TEST_F(Timeline, ChildPositionsSurviveWhileThePlacementHolds)
{
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 3, {clipAt("a", "walk", 1, 3, 10, 10)}));
    auto scene = createClip("scene");
    scene->clip("a").x = 400;   // dragged by the game
    // One placement covers frames 1 to 3, so its position is not applied again and the value set
    // by code stays.
    scene->gotoAndStop(3);
    EXPECT_EQ(scene->clip("a").x, 400);
}

TEST_F(Timeline, ChildrenStackInPlacementOrderBelowChildrenAddedByCode)
{
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 3, {clipAt("low", "walk", 2, 3), clipAt("mid", "walk", 1, 3), clipAt("top", "walk", 3, 3)}));
    auto scene = createClip("scene");
    scene->addChild(createClip("walk")).name = "code";
    // mid is made on frame 1 and the other two by this jump, yet the order follows the symbol's
    // list. The child added by code came before low and top existed and still stays above them.
    scene->gotoAndStop(3);
    std::string order;
    for (const auto& c : scene->children()) order += c->name + " ";
    EXPECT_EQ(order, "low mid top code ");
}

TEST_F(Timeline, ChildTakenAwayByCodeStaysAwayUntilItsRunEnds)
{
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 4, {clipAt("a", "walk", 1, 2), clipAt("a", "walk", 4, 4)}));
    auto scene = createClip("scene");
    scene->removeChild(scene->child("a"));
    // Frame 2 belongs to the same run, so the removed child is not made again. Frame 3 has no
    // placement of "a", so frame 4 begins a new run with a new child.
    scene->gotoAndStop(2);
    EXPECT_EQ(scene->getChildByName("a"), nullptr);
    scene->gotoAndStop(4);
    EXPECT_NE(scene->getChildByName("a"), nullptr);
}

TEST_F(Timeline, ChildClipsPlayIndependentlyOfTheirParent)
{
    add(symbolDef("walk", 5));
    add(symbolDef("tl_bird", 5, {clipAt("legs", "walk", 1, 5)}));
    auto bird = onStage("tl_bird");
    rt().tick();
    rt().tick();
    // The stop on frame 1 holds only the parent. The child keeps stepping and goes from 1 to 3 in
    // two ticks.
    EXPECT_EQ(bird->currentFrame(), 1);
    EXPECT_EQ(bird->clip("legs").currentFrame(), 3);
}

TEST_F(Timeline, ClipsPlacedDuringATickShowFrameOneUntilTheNext)
{
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 2, {clipAt("late", "walk", 2, 2)}));
    auto scene = onStage("scene");
    rt().tick();
    EXPECT_EQ(scene->currentFrame(), 2);
    // The child is made when the scene enters frame 2, after the tick began, so this tick does not
    // step it. The next tick wraps the scene to frame 1 and removes it.
    EXPECT_EQ(scene->clip("late").currentFrame(), 1);
    rt().tick();
    EXPECT_EQ(scene->currentFrame(), 1);
    EXPECT_EQ(scene->getChildByName("late"), nullptr);
}

TEST_F(Timeline, ASymbolReplacedUnderALiveClipStartsItsChildrenOver)
{
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 2, {clipAt("a", "walk", 1, 2)}));
    auto scene = createClip("scene");
    // The live clip still holds "a" from the former definition. The next goto must drop it and
    // place by the new one, even though frames 1 and 2 had the same placements before.
    add(symbolDef("scene", 2, {clipAt("b", "walk", 1, 2), clipAt("c", "walk", 2, 2)}));
    scene->gotoAndStop(2);
    std::string order;
    for (const auto& c : scene->children()) order += c->name;
    EXPECT_EQ(order, "bc");
}

TEST_F(Timeline, FrameLabelsNameTheLookOfEachFrame)
{
    SymbolDef def = symbolDef("door", 3);
    def.look.label = "door";
    // One label per frame, in frame order, taking the place of the symbol's own label: frame 2
    // shows "ajar", not "door".
    def.frameLabels = {"shut", "ajar", "open"};
    add(def);
    add(symbolDef("plain", 2));
    auto door = createClip("door");
    door->gotoAndStop(2);
    EXPECT_EQ(door->currentLook().label, "ajar");
    EXPECT_EQ(createClip("plain")->currentLook().label, "");
}

// Named frames resolve on the clip's own symbol; a name of another symbol or one the library lacks is an
// ArgumentError, and the start's check lists the latter before anything plays.
TEST_F(Timeline, NamedFramesGoWhereTheSymbolNamesThem)
{
    SymbolDef door = symbolDef("door", 9);
    door.frameNames = {{"open", 5}, {"shut", 1}};
    add(door);
    add(symbolDef("window", 9));
    const FrameName open{"door", "open"};
    const FrameName shut{"door", "shut"};
    const FrameName ajar{"door", "ajar"};
    const FrameName windowOpen{"window", "open"};
    const FrameName gate{"gate", "open"};

    auto clip = createClip("door");
    clip->gotoAndPlay(open);
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_TRUE(clip->isPlaying());
    clip->gotoAndStop(shut);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->frameOf(open), 5);
    EXPECT_THROW(clip->gotoAndStop(ajar), ArgumentError);
    EXPECT_THROW(createClip("window")->gotoAndStop(open), ArgumentError) << "a name of another symbol";
    // A refused name leaves the playhead where it was, on the frame 1 reached through shut.
    EXPECT_EQ(clip->currentFrame(), 1);

    std::vector<std::string> found;
    // Only the library is passed in, so the names come from the FrameName objects that exist. The
    // filter keeps those of this test, as other names in the program could be reported too.
    for (const auto& p : FrameName::problems(rt().assets())) {
        if (p.find("\"door\"") != std::string::npos || p.find("\"window\"") != std::string::npos ||
            p.find("\"gate\"") != std::string::npos) {
            found.push_back(p);
        }
    }
    // open and shut of "door" resolve to frames 5 and 1 and are not listed. The rest appear in the
    // order of their declaration above.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "frame name \"ajar\" of symbol \"door\": the symbol names no frame so",
                         "frame name \"open\" of symbol \"window\": the symbol names no frame so",
                         "frame name \"open\" of symbol \"gate\": the asset library has no symbol of that name"}));
}

TEST_F(Timeline, NamedLookupsRaiseTheNullReferenceError)
{
    add(symbolDef("walk", 5));
    add(symbolDef("scene", 1, {clipAt("a", "walk", 1, 1), textAt("t", "x", 1, 1)}));
    auto scene = createClip("scene");
    EXPECT_NO_THROW((*scene)("a"));
    EXPECT_THROW((*scene)("missing"), NullReferenceError);
    // The child exists but is a text field. Asking for the wrong kind raises the same error as
    // asking for a missing name.
    EXPECT_THROW(scene->clip("t"), NullReferenceError);
    EXPECT_THROW(scene->textField("a"), NullReferenceError);
    EXPECT_THROW(createClip("no_such_symbol"), NullReferenceError);
    EXPECT_THROW(deref(std::shared_ptr<MovieClip>{}, "clip"), NullReferenceError);
}

TEST_F(Timeline, AFailingFrameScriptEndsOnlyItselfAndIsTraced)
{
    add(symbolDef("tl_broken", 3));
    add(symbolDef("walk", 5));
    auto broken = onStage("tl_broken");
    auto other = onStage("walk");
    rt().tick();
    rt().tick();
    // The script throws after writing "2", and the playhead still goes on to frame 3. The clip was
    // given no name, so the traced message ends in empty quotes.
    EXPECT_EQ(g_log, "23");
    EXPECT_EQ(other->currentFrame(), 3);
    EXPECT_EQ(errors(), (std::vector<std::string>{"tl_broken frame 2 script: no child \"absent\" in \"\""}));
    lines.clear();
}

TEST_F(Timeline, AFrameScriptMayDropTheLastReferenceToItsOwnClip)
{
    add(symbolDef("tl_leaver", 3));
    // No pointer to the clip is kept, so the stage is its only owner. The first clip leaves during
    // a tick and the second during a direct goto, which covers both ways a script is started.
    rt().stage().addChild(createClip("tl_leaver")).name = "by_tick";
    rt().tick();
    rt().stage().addChild(createClip("tl_leaver")).name = "by_goto";
    rt().stage().clip("by_goto").gotoAndStop(2);
    EXPECT_EQ(g_log, "left by_tick;left by_goto;");
    EXPECT_EQ(rt().stage().numChildren(), 0);
    const std::string failure = "tl_leaver frame 2 script: no child \"absent\" in \"";
    EXPECT_EQ(errors(), (std::vector<std::string>{failure + "by_tick\"", failure + "by_goto\""}));
    lines.clear();
}

TEST_F(Timeline, StopSymbolsAndClassesAreRegisteredByName)
{
    EXPECT_NE(SymbolClasses::find("tl_bird"), nullptr);
    EXPECT_EQ(SymbolClasses::find("walk"), nullptr);
    add(symbolDef("tl_capt", 16));
    EXPECT_NE(createClipAs<tl_capt>("tl_capt"), nullptr);
    add(symbolDef("walk", 2));
    // The symbol exists, but its clip is not a tl_capt, and that is reported as an error instead
    // of a null result.
    EXPECT_THROW(createClipAs<tl_capt>("walk"), NullReferenceError);
}

// Registrations that do not match the library: each is reported once, naming the symbol.
GNORP_STOP_SYMBOLS({
    {"tl_check_ok", {1, 3}},
    {"tl_check_every", StopFrames::every()},
    {"tl_check_absent", {1}},
    {"tl_check_late", StopFrames::range(1, 4)},
    {"tl_check_twice", {1}},
});
// A second, separate registration of the same name. The check counts both and reports the symbol
// once, with the number 2.
GNORP_STOP_SYMBOLS({{"tl_check_twice", {2}}});

TEST(SymbolClassCheck, ReportsMissingSymbolsFramesOutsideAndSecondRegistrations)
{
    AssetLibrary lib;
    // tl_check_absent is left out on purpose to provoke the missing symbol message. tl_check_late
    // gets 3 frames against stops on 1 to 4, so frame 4 is the one reported, while a stop on every
    // frame fits any length.
    for (auto [name, frames] : {std::pair{"tl_check_ok", 3}, {"tl_check_every", 5}, {"tl_check_late", 3},
                                {"tl_check_twice", 2}}) {
        lib.addSymbol(symbolDef(name, frames));
    }
    std::vector<std::string> ours;
    for (const auto& p : SymbolClasses::problems(lib)) {
        // Registrations are shared by the whole test program, and the other classes have no symbol
        // in this small library, so their messages are filtered out.
        if (p.find("tl_check_") != std::string::npos) ours.push_back(p);
    }
    EXPECT_EQ(ours, (std::vector<std::string>{
                        "symbol class \"tl_check_absent\": the asset library has no symbol of that name",
                        "symbol class \"tl_check_late\": stop frame 4 outside its 3 frames",
                        "symbol class \"tl_check_twice\": registered 2 times",
                    }));
}

TEST_F(Timeline, EveryFrameStopsHoldOnEachFrame)
{
    add(symbolDef("tl_check_every", 5));
    auto clip = createClip("tl_check_every");
    rt().stage().addChild(clip);
    for (int f = 2; f <= 5; ++f) {
        clip->play();
        rt().tick();
        // The second tick shows that the stop holds. For f = 2 the first tick enters frame 2 and
        // stops there, and without the stop this one would move on to 3.
        rt().tick();
        EXPECT_EQ(clip->currentFrame(), f) << "set playing, the clip stops on the next frame";
    }
}

} // namespace
} // namespace platform::testing
