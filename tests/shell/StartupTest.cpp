// Start-up, saving and activation of the document object.
#include "ShellFixture.h"

#include "shell/SaveArray.h"
#include "platform/testing/BuildPaths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace shell_test {
namespace {

using PC = PhisicConstants;

// Runs the document object through start-up, saving and activation and compares the static game
// state, the array on disk and the trace with expected values. A test usually sets device_ or
// writes the store, calls resetWorld() so that the new runtime takes them up, then start().
// Because resetWorld() keeps the store directory, a second start() in the same test plays the next
// run of the app. Saves go through SOHRANENIE() and are read back with storedArray(), while lines
// about repairs, saves and banners come from the trace. The tests near the end cover activation
// handlers, rebuilding the menu and who owns the document.
class StartupTest : public ShellFixture {};

TEST_F(StartupTest, FirstRunBuildsProgressInMemoryAndShowsTheMainScreen)
{
    // SetUp() has already made a runtime with the default device settings, so a changed device_
    // takes effect only after another resetWorld().
    device_.language = "fr";
    resetWorld();
    auto& g = start();

    auto& stage = platform::Runtime::get().stage();
    EXPECT_EQ(stage.frameRate, 50);
    EXPECT_EQ(stage.scaleMode, platform::StageScaleMode::EXACT_FIT);
    ASSERT_EQ(g.numChildren(), 3);
    EXPECT_EQ(g.getChildAt(0), g._camera);
    EXPECT_EQ(g.getChildAt(1), g._camera2);
    EXPECT_EQ(g.getChildAt(2), g._camera3);

    EXPECT_EQ(PC::OPENED_LEVELS, 1);
    EXPECT_EQ(PC::HINTS_INT, 1000);
    EXPECT_FALSE(PC::ADS_ALLOWED);
    EXPECT_EQ(PC::SUM_SCORES, 0);
    EXPECT_EQ(PC::KEYS_SUMMA, 0);
    EXPECT_EQ(PC::GNORPARS, 0);
    // French is entry 2 of the language table; the other tests rely on the same numbering, such as
    // 3 for German and 12 for Japanese.
    EXPECT_EQ(PC::LANGUAGE_GAME, 2);
    EXPECT_EQ(PC::CURRENT_LEVEL, 0);

    // Nothing reaches the disk before the first save of the run.
    EXPECT_TRUE(saves().empty());
    EXPECT_FALSE(storeExists());

    EXPECT_TRUE(g._main_BOO_for_submit);
    ASSERT_TRUE(menu().table);
    EXPECT_EQ(menu().table->parent(), g._camera.get());
    // Frame 1 of the start button belongs to a player with no progress; a stored position of 17
    // puts it on frame 2 in a later test.
    EXPECT_EQ(frame("startgame"), 1);
    EXPECT_EQ(frame("sound1"), 1);
}

TEST_F(StartupTest, StartUpRunsItsStepsInOrder)
{
    start();
    // Banner, URL probe and Game Center, then the menu theme and the banner of the menu.
    const int setKeys = lineOf("ad", "setKeys");
    const int probe = lineOf("probe");
    const int gc = lineOf("gc");
    const int theme = lineOf("snd", "DOP_CH_3");
    // lineOf() gives -1 for a missing line, and -1 would pass as "earlier" in the comparisons
    // below, so each step must first be shown to exist.
    ASSERT_GE(setKeys, 0);
    ASSERT_GE(probe, 0);
    ASSERT_GE(gc, 0);
    ASSERT_GE(theme, 0);
    EXPECT_LT(setKeys, probe);
    EXPECT_LT(probe, gc);
    EXPECT_LT(gc, theme);
    // value() with a default keeps this a plain failed comparison when the last trace line has no
    // "ad" key.
    EXPECT_EQ(trace_.back().value("ad", ""), "showBanner");
}

TEST_F(StartupTest, EndingBeforeTheFirstSaveChoosesTheLanguageAgain)
{
    device_.language = "de";
    resetWorld();
    start();
    EXPECT_EQ(PC::LANGUAGE_GAME, 3);

    // The first run saved nothing, so the same store directory is still empty and the new device
    // language is taken: 3 becomes 12.
    device_.language = "ja";
    resetWorld();
    start();
    EXPECT_EQ(PC::LANGUAGE_GAME, 12);
}

TEST_F(StartupTest, TheLanguageFollowsTheDeviceOnlyAtAFirstRun)
{
    auto a = savedArray();
    // Index 55 holds the language. French would give 2, so reading 4 shows that the stored entry
    // was used.
    a[55] = 4;
    writeStore(a);
    device_.language = "fr";
    resetWorld();
    start();
    EXPECT_EQ(PC::LANGUAGE_GAME, 4);
}

// A language the player names for the run (the host's --lang) wins over the saved one, and the next save
// keeps it; the run after that, naming none, reads it from the store.
TEST_F(StartupTest, ALanguageNamedForTheRunWinsOverTheSavedOne)
{
    auto a = savedArray();
    a[55] = 4;
    writeStore(a);
    resetWorld();
    platform::documentHooks().chooseLanguage("ja");
    start();
    EXPECT_EQ(PC::LANGUAGE_GAME, 12);
    game().SOHRANENIE();
    EXPECT_EQ(storedArray()[55].asInt(), 12);

    resetWorld();
    start();
    EXPECT_EQ(PC::LANGUAGE_GAME, 12);
}

TEST_F(StartupTest, TheFirstSaveOfAFirstRunWritesIndexes0To65)
{
    device_.language = "zh-TW";
    resetWorld();
    auto& g = start();
    // Index 64 is written from this live flag, so it is set here to a known value before the save.
    PC::GOOGLE_START_GAME_POKAZ = false;
    g.SOHRANENIE();

    auto stored = storedArray();
    ASSERT_EQ(stored.size(), 66u);
    EXPECT_EQ(stored[0], Value(1));
    EXPECT_EQ(stored[1], Value(1000));
    EXPECT_EQ(stored[2], Value(false));
    // This range covers the scores, which start at index 3, and the keys, which start at 45 and
    // end just before the language at 55.
    for (int i = 3; i <= 54; ++i) EXPECT_EQ(stored[static_cast<std::size_t>(i)], Value(0)) << "index " << i;
    EXPECT_EQ(stored[55], Value(15));
    EXPECT_EQ(stored[56], Value(false));
    for (int i = 57; i <= 61; ++i) EXPECT_EQ(stored[static_cast<std::size_t>(i)], Value(0)) << "index " << i;
    EXPECT_EQ(stored[62], Value(true));
    EXPECT_EQ(stored[63], Value(0));
    EXPECT_EQ(stored[64], Value(false));
    EXPECT_EQ(stored[65], Value(0));

    // The trace's save line carries the same array.
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0], platform::toTrace(Value(stored)));
}

TEST_F(StartupTest, ASaveWritesTheLiveStateIntoTheArrayInPlace)
{
    // Indexes 62 and 63 get values that differ from those of a first save (true and 0), so a save
    // that rebuilt the array from defaults would show up below.
    auto a = savedArray();
    a[62] = false;
    a[63] = 7;
    a[65] = 2;
    a.push_back("friend-a");
    a.push_back(12);
    a.push_back("left over");   // past the friend list: kept as it was
    writeStore(a);
    resetWorld();
    auto& g = start();
    ASSERT_EQ(PC::AR_FRIENDS, (Value::Array{"friend-a", 12}));
    EXPECT_EQ(PC::SOST_AJAST, 7);

    // Each change lands at a fixed offset: score i at 3 + i, key i at 45 + i and M_ARRAY_SCORE
    // entry i at 58 + i. The last one set here, entry 3, therefore goes to index 61.
    PC::OPENED_LEVELS = 12;
    PC::HI_SCORES[4] = 5000;
    PC::KEYS_ARRAY[9] = 1;
    PC::GNORPARS = 80;
    PC::M_ARRAY_SCORE[3] = 80;
    PC::BOO_CROSS = true;
    g.SOHRANENIE();

    auto stored = storedArray();
    // The 66 fixed entries, two friends and the one left-over entry make 69; the save neither
    // trims nor extends the array.
    ASSERT_EQ(stored.size(), 69u);
    EXPECT_EQ(stored[0], Value(12));
    EXPECT_EQ(stored[3 + 4], Value(5000));
    EXPECT_EQ(stored[45 + 9], Value(1));
    EXPECT_EQ(stored[56], Value(true));
    EXPECT_EQ(stored[57], Value(80));
    EXPECT_EQ(stored[61], Value(80));
    EXPECT_EQ(stored[62], Value(false));
    EXPECT_EQ(stored[63], Value(7));
    EXPECT_EQ(stored[65], Value(2));
    EXPECT_EQ(stored[66], Value("friend-a"));
    EXPECT_EQ(stored[67], Value(12));
    EXPECT_EQ(stored[68], Value("left over"));
}

TEST_F(StartupTest, AStoredArrayFillsTheStateAndItsDerivedFields)
{
    auto a = savedArray();
    a[0] = 17;
    a[1] = 40;
    a[2] = true;
    a[3] = 9000;
    a[4] = 1200;
    a[45] = 1;
    a[47] = 1;
    a[57] = 80;
    a[58] = 75;
    a[59] = 24;
    writeStore(a);
    resetWorld();
    start();
    EXPECT_EQ(PC::OPENED_LEVELS, 17);
    EXPECT_EQ(PC::HINTS_INT, 40);
    EXPECT_TRUE(PC::ADS_ALLOWED);
    // The sums are not stored but worked out from the entries: 9000 + 1200 gives 10200, and the
    // keys at 45 and 47 give 2.
    EXPECT_EQ(PC::SUM_SCORES, 10200);
    EXPECT_EQ(PC::KEYS_SUMMA, 2);
    EXPECT_EQ(PC::GNORPARS, 80);
    EXPECT_EQ(PC::_opened_L, 2);
    // M_ARRAY_SCORE begins at index 58, so its first two entries are 75 and 24; the levels
    // expected beside them are 2 and 0.
    EXPECT_EQ(PC::M_ARRAY_LEVEL, (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(frame("startgame"), 2);
    EXPECT_TRUE(saves().empty());
}

TEST_F(StartupTest, ASentToStoreFlagLeftInTheStoreIsClearedAndSavedBeforeTheBanner)
{
    auto a = savedArray();
    a[56] = true;
    writeStore(a);
    resetWorld();
    start();
    ASSERT_EQ(saves().size(), 1u);
    // The size check above guarantees that a save line exists, so lineOf("save") cannot be -1 here
    // and pass by accident.
    EXPECT_LT(lineOf("save"), lineOf("ad", "setKeys"));
    EXPECT_EQ(storedArray()[56], Value(false));
}

TEST_F(StartupTest, AFriendCountOfZeroOrNoneReadsNoFriends)
{
    auto a = savedArray();
    // The count at index 65 is still 0, so this entry at 66 must not be read as a friend, yet a
    // save must leave it in place.
    a.push_back("not a friend");
    writeStore(a);
    resetWorld();
    auto& g = start();
    EXPECT_TRUE(PC::AR_FRIENDS.empty());
    g.SOHRANENIE();
    EXPECT_EQ(storedArray()[65], Value(0));
    EXPECT_EQ(storedArray()[66], Value("not a friend"));

    a = savedArray();
    a.resize(65);   // no friend count at all
    writeStore(a);
    resetWorld();
    start();
    EXPECT_TRUE(PC::AR_FRIENDS.empty());
    EXPECT_TRUE(repairs().empty()) << "a missing friend count needs no repair";
}

// A friend list of millions of entries would be carried through every start, save and trace line: the array
// is cut after the longest list kept, and the cut is traced.
TEST_F(StartupTest, AnOverlongFriendListIsCutToItsBoundAndTraced)
{
    const int bound = savearray::kMaxFriends;
    // With extra = 1 the array holds one entry too many. The cut drops it, after which the count
    // of bound + 1 points past the end and is lowered in turn, hence two trace lines. With extra =
    // 0 the list just fits and nothing is traced.
    for (const int extra : {0, 1, 50000}) {
        SCOPED_TRACE(extra);
        auto a = savedArray();
        a[65] = bound + extra;
        // Each entry is its own position in the list, so the last friend read, bound - 1, proves
        // that the cut took the tail and not the head.
        for (int i = 0; i < bound + extra; ++i) a.push_back(i);
        writeStore(a);
        resetWorld();
        auto& g = start();
        ASSERT_EQ(PC::AR_FRIENDS.size(), static_cast<std::size_t>(bound));
        EXPECT_EQ(PC::AR_FRIENDS.back(), Value(bound - 1));
        const auto cut = repairs();
        EXPECT_EQ(cut.size(), extra == 0 ? 0u : 2u) << "the cut, then the count past the end";
        if (extra > 0) {
            EXPECT_NE(cut[0].find(std::to_string(extra) + " entries dropped"), std::string::npos) << cut[0];
        }
        g.SOHRANENIE();
        const auto stored = storedArray();
        EXPECT_EQ(stored.size(), static_cast<std::size_t>(66 + bound));
        EXPECT_EQ(stored[65], Value(bound));
    }
}

// A stored array is a file on the device: values the game never writes are brought into range and traced.
struct Damaged {
    const char* what;
    // Each index used in the table needs a case in the switch that reads the state back; without
    // one, read stays 0 whatever start-up did.
    int index;
    Value stored;
    Value::Array extra;   // entries after index 65
    int field;            // the value start-up reads
};

TEST_F(StartupTest, DamagedEntriesAreReadAsTheNearestValidValueAndTraced)
{
    // Numbers out of range move to the nearer end: position 77 becomes 40 and -5 becomes 1.
    // Entries of the wrong type end at the lowest valid value, so "ten" gives position 1 and true
    // gives language 0. A friend count of 5 with one entry behind it becomes 1.
    const Damaged cases[] = {
        {"opened position past the chain", 0, 77, {}, 40},
        {"opened position 0", 0, 0, {}, 1},
        {"opened position negative", 0, -5, {}, 1},
        {"opened position a string", 0, "ten", {}, 1},
        {"language past the table", 55, 99, {}, 15},
        {"language negative", 55, -3, {}, 0},
        {"language a Boolean", 55, true, {}, 0},
        {"negative friend count", 65, -2, {}, 0},
        {"friend count past the end", 65, 5, {"only one"}, 1},
        {"friend count an array", 65, Value(Value::Array{1}), {}, 0},
        {"a key counted twice", 45, 7, {}, 1},
        {"a negative score", 3, -900, {}, 0},
        {"a score past the largest", 3, 2147483647, {}, 9999},
        {"negative currency", 57, -1, {}, 0},
        {"negative hint stock", 1, -4, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = savedArray();
        a[static_cast<std::size_t>(c.index)] = c.stored;
        a.insert(a.end(), c.extra.begin(), c.extra.end());
        writeStore(a);
        resetWorld();
        start();

        int read = 0;
        switch (c.index) {
        case 0: read = PC::OPENED_LEVELS; break;
        case 1: read = PC::HINTS_INT; break;
        case 3: read = PC::HI_SCORES[0]; break;
        case 45: read = PC::KEYS_ARRAY[0]; break;
        case 55: read = PC::LANGUAGE_GAME; break;
        case 57: read = PC::GNORPARS; break;
        case 65: read = static_cast<int>(PC::AR_FRIENDS.size()); break;
        }
        EXPECT_EQ(read, c.field);
        // The derived sums must be built from the repaired entry: a key stored as 7 adds 1 to the
        // sum, and the oversized score adds 9999.
        if (c.index == 45) {
            EXPECT_EQ(PC::KEYS_SUMMA, 1);
        }
        if (c.index == 3) {
            EXPECT_EQ(PC::SUM_SCORES, c.field);
        }

        auto texts = repairs();
        // The closing space ends the number, so a line about index 55 cannot pass for one about
        // index 5.
        const std::string prefix = "save array: index " + std::to_string(c.index) + " ";
        const bool traced = std::any_of(texts.begin(), texts.end(),
                                        [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
        EXPECT_TRUE(traced) << "no trace line starting \"" << prefix << "\"";

        // The game runs on: the main screen opens and the first save writes the repaired value.
        ticks(10);
        EXPECT_TRUE(menu().table);
        game().SOHRANENIE();
        EXPECT_EQ(storedArray()[static_cast<std::size_t>(c.index)], Value(c.field));
    }
}

TEST_F(StartupTest, StoredNumbersAreTruncatedLikeEveryNumberTheGameReads)
{
    auto a = savedArray();
    // Dropping a fraction is ordinary reading and not a repair: 12.9 reads as 12 and 30.5 as 30,
    // and no trace line appears.
    a[0] = 12.9;
    a[57] = 30.5;
    writeStore(a);
    resetWorld();
    start();
    EXPECT_EQ(PC::OPENED_LEVELS, 12);
    EXPECT_EQ(PC::GNORPARS, 30);
    EXPECT_TRUE(repairs().empty());
}

TEST_F(StartupTest, WrongTypedEntriesReadAsZeroOrFalse)
{
    auto a = savedArray();
    a[2] = 1;          // a number where a Boolean belongs
    a[64] = "yes";
    a[48] = Value();   // a null key
    a[46] = 1;
    writeStore(a);
    resetWorld();
    start();
    EXPECT_FALSE(PC::ADS_ALLOWED);
    EXPECT_FALSE(PC::GOOGLE_START_GAME_POKAZ);
    // The key at 46 is the one that counts; the null at 48 reads as 0. The three repairs are
    // indexes 2, 48 and 64.
    EXPECT_EQ(PC::KEYS_SUMMA, 1);
    EXPECT_EQ(repairs().size(), 3u);
}

TEST_F(StartupTest, AShortArrayReadsItsMissingEntriesAsZeroOrFalse)
{
    auto a = savedArray();
    a[45] = 1;
    a[55] = 9;
    // Indexes 0 to 55 remain, so the language is the last entry present and everything from the
    // sent-to-store flag on is missing.
    a.resize(56);
    writeStore(a);
    resetWorld();
    auto& g = start();
    EXPECT_EQ(PC::KEYS_SUMMA, 1);
    EXPECT_EQ(PC::LANGUAGE_GAME, 9);
    EXPECT_EQ(PC::GNORPARS, 0);
    EXPECT_FALSE(PC::GOOGLE_START_GAME_POKAZ);
    // 56, 57, 58-61, 63 and 64; the pass-through flag at 62 is not the game's to repair.
    EXPECT_EQ(repairs().size(), 8u);

    g.SOHRANENIE();
    auto stored = storedArray();
    ASSERT_EQ(stored.size(), 66u);
    EXPECT_EQ(stored[45], Value(1));
    // A missing entry at 62 is filled with false when the array grows back to 66, although its
    // absence was not traced as a repair.
    EXPECT_EQ(stored[62], Value(false));
    EXPECT_EQ(stored[65], Value(0));
}

TEST_F(StartupTest, ThePassThroughFlagIsWrittenBackExactlyAsStored)
{
    auto a = savedArray();
    a[62] = 5;   // of the wrong type, but nothing in the game reads it
    writeStore(a);
    resetWorld();
    start().SOHRANENIE();
    // The number comes back instead of a Boolean, because a save does not convert what already
    // stands at this index.
    EXPECT_EQ(storedArray()[62], Value(5));
}

TEST_F(StartupTest, InfoThatIsNoArrayStartsAFirstRun)
{
    writeStoreValue(Value("garbage"));
    device_.language = "ko";
    resetWorld();
    start();
    // The language comes from the device, as at any first run, since no array could be read; the
    // one repair line reports the unusable value.
    EXPECT_EQ(PC::LANGUAGE_GAME, 13);
    EXPECT_EQ(PC::OPENED_LEVELS, 1);
    EXPECT_EQ(repairs().size(), 1u);
}

TEST_F(StartupTest, DeactivationStopsFramesAndSoundUntilActivation)
{
    start();
    ticks(5);
    const int before = menu().otchet;
    auto& rt = platform::Runtime::get();
    rt.deactivate();
    EXPECT_EQ(rt.stage().frameRate, 0);
    EXPECT_EQ(platform::SoundMixer::soundTransform().volume, 0);
    // The runtime is still ticked here, but with a frame rate of 0 those ticks must not reach the
    // menu.
    ticks(20);
    EXPECT_EQ(menu().otchet, before) << "the fade counter stands still while inactive";

    rt.activate();
    EXPECT_EQ(rt.stage().frameRate, 50);
    EXPECT_EQ(platform::SoundMixer::soundTransform().volume, 1);
    EXPECT_TRUE(saves().empty()) << "activation without the sent-to-store flag saves nothing";
    // Five ticks before the pause and five after it make up the ten that other tests wait for the
    // opening fade.
    ticks(5);
    EXPECT_EQ(menu().fades, nullptr) << "the opening fade resumes where it stood and ends";
}

TEST_F(StartupTest, ActivationAfterAStorePageClearsTheFlagAndSaves)
{
    start();
    // The flag is set by hand to stand for a trip to a store page; index 56 holds it on disk.
    PC::BOO_CROSS = true;
    platform::Runtime::get().activate();
    EXPECT_FALSE(PC::BOO_CROSS);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(storedArray()[56], Value(false));
}

TEST_F(StartupTest, ReturningWithTheSiblingAppInstalledShowsPosition42AsOpen)
{
    device_.installedSchemes = {"qvxr://"};
    resetWorld();
    start();
    ticks(10);
    tap("selectlevel");
    ticks(20);
    // The installed scheme alone does not open the position: frame 3 shows until the app is
    // activated with the flag set.
    ASSERT_EQ(frame("level_ex2"), 3);

    PC::BOO_CROSS = true;
    platform::Runtime::get().activate();
    EXPECT_EQ(frame("level_ex2"), 2);
    EXPECT_FALSE(PC::BOO_CROSS);
}

TEST_F(StartupTest, ReturningWhileTheMenuIsNotShowingOnlyClearsTheFlag)
{
    device_.installedSchemes = {"qvxr://"};
    resetWorld();
    auto& g = start();
    ticks(10);
    tap("selectlevel");
    ticks(20);
    g._main_BOO_for_submit = false;   // as while a level is being played

    PC::BOO_CROSS = true;
    platform::Runtime::get().activate();
    // The clip is left on frame 3, while clearing the flag and saving happen whether or not the
    // menu is showing.
    EXPECT_EQ(frame("level_ex2"), 3);
    EXPECT_FALSE(PC::BOO_CROSS);
    EXPECT_EQ(saves().size(), 1u);
}

TEST_F(StartupTest, MenuAfterPlayShowsTheSelectAtTheCurrentPositionOrTheMainScreen)
{
    auto& g = start();
    ticks(10);
    tap("startgame");
    ASSERT_TRUE(ticksUntilEvent("VyborUrovnia").has_value());
    EXPECT_FALSE(g._main_BOO_for_submit);
    EXPECT_EQ(menu().table, nullptr);

    // Menu() picks its screen from CURRENT_LEVEL: 27 opens the select with SNOS at 4, and 0 opens
    // the main screen with SNOS at 0.
    PC::CURRENT_LEVEL = 27;
    g.Menu();
    EXPECT_TRUE(g._main_BOO_for_submit);
    EXPECT_EQ(menu().SNOS, 4);

    // The select just opened is taken down first, so that the second Menu() call builds its screen
    // on an empty menu.
    g.UDALENIE_MENU();
    PC::CURRENT_LEVEL = 0;
    g.Menu();
    EXPECT_TRUE(menu().table);
    EXPECT_EQ(menu().SNOS, 0);

    // Menu registers its handlers again each time; one event still reaches the document once.
    clearTrace();
    ticks(10);
    tap("moregames");
    // Handlers registered twice would open the page twice and leave two url lines from a single
    // tap.
    EXPECT_EQ(urls().size(), 1u);
}

TEST_F(StartupTest, TheDocumentGoesWithTheRuntimeThatHoldsIt)
{
    start();
    std::weak_ptr<game61> alive = document_;
    document_.reset();   // the stage is now the only owner, as in a real run
    ASSERT_FALSE(alive.expired());
    platform::Runtime::reset(library(), device_);
    EXPECT_TRUE(alive.expired());

    // A document dropped while its stage lives takes its activation handlers with it.
    resetWorld();
    start();
    // Both owners have to let go, the stage here and the fixture's pointer next, before the
    // document can be destroyed while the runtime lives on.
    platform::Runtime::get().stage().removeChild(*document_);
    document_.reset();
    platform::Runtime::get().deactivate();
    // A handler still registered would have set the frame rate to 0, as deactivation does with a
    // live document.
    EXPECT_EQ(platform::Runtime::get().stage().frameRate, 50) << "no handler of the dropped document ran";
}

TEST_F(StartupTest, TheProgramEndsCleanlyWithTheGameOnItsStage)
{
    // The document dies with the runtime at the program's end, after the runtime has let go of its stage.
    const auto script = storeDir_ / "idle.play";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program reads it.
    std::ofstream(script) << "wait 12\ntap selectlevel\nwait 5\n";
    const std::string command = platform::testing::gnorpBinary() + " play " + script.string() + " --store " +
                                storeDir_.string() + " > /dev/null";
    // The game runs as a separate process because its teardown at exit is what is tested; a crash
    // there would give a status other than 0.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

} // namespace
} // namespace shell_test
