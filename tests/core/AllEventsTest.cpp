/*
 * Checks the event type strings, what a clone preserves, and how dispatch picks handlers and
 * leaves trace lines. The first two tests work on plain values and need no runtime. The dispatch
 * test runs on CoreTest, because the trace lines it reads are collected by the sink that fixture
 * installs after its reset.
 */
#include "CoreFixture.h"

#include "core/AllEvents.h"

#include <nlohmann/json.hpp>

using coretest::CoreTest;

namespace {

// The empty subclass gives the dispatcher a class name of its own, which the trace line is
// expected to report under "from".
class Sender : public platform::EventDispatcher {};

} // namespace

TEST(AllEventsTypes, ValuesAreExactAndDistinct)
{
    const std::pair<const char*, const char*> types[] = {
        {AllEvents::START_HINT, "StartHint"},       {AllEvents::TAKE_KEY, "TakeKey"},
        {AllEvents::WIN, "Win"},                     {AllEvents::LOOSE, "Loose"},
        {AllEvents::RESTART_LEVEL, "RestartLevel"}, {AllEvents::GO_TO_MENU, "GoTomenu"},
        {AllEvents::NEXT_LEVEL, "NextLevel"},       {AllEvents::VYBOR_UROVNIA, "VyborUrovnia"},
        {AllEvents::CLEAR, "Clear"},                 {AllEvents::MOREGAMES, "MoreGames"},
        {AllEvents::START_NEW_AFTER_END, "StartNewAfterEnd"}, {AllEvents::SAVING_FUNCTION, "SavingFunction"},
        {AllEvents::END_MINIGAME, "EndMiniGame"},   {AllEvents::MINI_GAME_VYBRAN, "MiniGameVybran"},
        {AllEvents::CLOSE_MINIGAME, "CloseMiniGame"}, {AllEvents::SAVE_GNORPARES, "SaveGnorpars"},
        {AllEvents::CHANGE_GNORPARS, "ChangeGnorpars"},
    };
    // The set catches what the text comparison can't: if two constants and their rows all held
    // "Win", both comparisons would pass, and only the second insert would fail.
    std::set<std::string> seen;
    for (auto [constant, value] : types) {
        EXPECT_STREQ(constant, value);
        EXPECT_TRUE(seen.insert(constant).second) << "duplicate " << constant;
    }
}

TEST(AllEventsTypes, CloneKeepsClassTypeAndFlags)
{
    const AllEvents plain(AllEvents::WIN);
    EXPECT_FALSE(plain.bubbles);
    EXPECT_FALSE(plain.cancelable);
    // The second event has both flags set, since a clone that dropped them would still match the
    // all-false one.
    for (const AllEvents& e : {plain, AllEvents("Other", true, true)}) {
        auto copy = e.clone();
        // A copy sliced to the base event fails this cast. Being an assertion, it also stops the
        // test before a null copy is dereferenced.
        ASSERT_NE(dynamic_cast<AllEvents*>(copy.get()), nullptr);
        EXPECT_EQ(copy->type, e.type);
        EXPECT_EQ(copy->bubbles, e.bubbles);
        EXPECT_EQ(copy->cancelable, e.cancelable);
        EXPECT_TRUE(copy->traced());
    }
}

TEST_F(CoreTest, DispatchIsTracedAndReachesOnlyHandlersOfTheExactType)
{
    Sender sender;
    std::string seenDuring;
    int wins = 0, capitalM = 0;
    sender.addEventListener(AllEvents::WIN, platform::ListenerKey::tagged(this, 1), [&](platform::Event& e) {
        ++wins;
        // The text is taken inside the handler, while the event is at its target, which is the
        // phase 2 expected below.
        seenDuring = e.toString();
    });
    // GO_TO_MENU is spelled "GoTomenu", so this capital M differs by one letter's case and the
    // handler must stay silent.
    sender.addEventListener("GoToMenu", platform::ListenerKey::tagged(this, 2), [&](platform::Event&) { ++capitalM; });

    sender.dispatchEvent(AllEvents(AllEvents::WIN));
    sender.dispatchEvent(AllEvents(AllEvents::GO_TO_MENU));
    sender.dispatchEvent(AllEvents(AllEvents::LOOSE));   // nobody listens: lost, but still traced

    EXPECT_EQ(wins, 1);
    EXPECT_EQ(capitalM, 0);
    EXPECT_EQ(seenDuring, "[AllEvents type=\"Win\" bubbles=false cancelable=false eventPhase=2]");
    auto ev = linesWith("ev");
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0], (platform::TraceObject{{"ev", "Win"}, {"from", "Sender"}}));
    EXPECT_EQ(ev[1]["ev"], "GoTomenu");
    EXPECT_EQ(ev[2]["ev"], "Loose");
}
