/*
 * Exercises the static game state that scoring, sound and levels share: scoring a win, loading
 * progress from one flat save array, choosing the language and restoring defaults. The tests write
 * static fields, call a static method or two and read the fields back, so a result depends on what
 * the fields held before. The loaders take the save array and the index where their part begins:
 * scores from 3, ten key flags from 45, currency at 57 and four mini-game earnings from 58.
 * Totals, gate counts and difficulty steps are derived while loading.
 */
#include "CoreFixture.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <numeric>

using coretest::CoreTest;
using PC = PhisicConstants;
using platform::Value;

namespace {

Value::Array ints(std::initializer_list<int> v) { return Value::Array(v.begin(), v.end()); }

} // namespace

// ---- score of a first win ---------------------------------------------------------------------------

TEST_F(CoreTest, ScoreIsRandomBaseNineHundredToNineNinetyNinePlusTimeAndPressBonus)
{
    // bonus is the expected sum of the time and press bonuses. Subtracting it from LEVEL_SCORE
    // leaves just the random base.
    struct Case {
        int time, clicks, bonus;
    };
    // The time bonus is 6000 - time and the press bonus is 200 for each press below 15, both
    // floored at 0. For time 1500 and 7 presses that is 4500 + 8 * 200 = 6100.
    const Case cases[] = {
        {0, 0, 9000},          // instant win without a press
        {6000, 15, 0},         // two minutes and fifteen presses earn nothing more
        {5999, 14, 1 + 200},   // one frame under and one press under the limits
        {1500, 7, 4500 + 1600},
        {12000, 100, 0},       // past both limits the bonuses stay at 0, never negative
        {0, INT_MAX / 50, 6000},   // a press count whose 200-fold overflows 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << " clicks " << c.clicks);
        // Reversed extremes, so the first draw sets both bounds.
        int lo = INT_MAX, hi = INT_MIN;
        for (int i = 0; i < 400; ++i) {
            // The inputs are written again before each draw, so the check does not rely on the
            // call leaving them unchanged.
            PC::LEVEL_TIME = c.time;
            PC::LEVEL_CLICKS = c.clicks;
            PC::CALCULATE_LEVEL_SCORE();
            lo = std::min(lo, PC::LEVEL_SCORE - c.bonus);
            hi = std::max(hi, PC::LEVEL_SCORE - c.bonus);
        }
        // These bounds show that no draw leaves the range. That each value in it can occur is left
        // to the next test.
        EXPECT_GE(lo, 900);
        EXPECT_LE(hi, 999);
    }
}

// Time 6000 and 20 presses earn no bonus, so LEVEL_SCORE is the base itself. With 5000 even draws
// over 100 values, the chance of missing a given one is 0.99^5000, about 10^-22, so the test does
// not fail by bad luck.
TEST_F(CoreTest, ScoreBaseTakesEveryValueFrom900To999FromTheRuntimeRandomSource)
{
    PC::LEVEL_TIME = 6000;
    PC::LEVEL_CLICKS = 20;
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        PC::CALCULATE_LEVEL_SCORE();
        seen.insert(PC::LEVEL_SCORE);
    }
    // 100 distinct integers with least 900 and greatest 999 leave no gap in the range.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(*seen.begin(), 900);
    EXPECT_EQ(*seen.rbegin(), 999);

    // The same seed gives the same scores: the base comes from the runtime's one source.
    auto run = [] {
        // Seeding inside the lambda restarts the sequence for each run. Without it the second run
        // would continue where the first stopped and the two lists would differ.
        platform::Runtime::get().seed(42);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            PC::CALCULATE_LEVEL_SCORE();
            out.push_back(PC::LEVEL_SCORE);
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

// Positions count from 1 and the table from 0, so position 36 is stored at index 35. The total
// grows by the score: 5000 + 7042 = 12042.
TEST_F(CoreTest, FirstWinIsRecordedAtItsPositionAndAddedToTheTotal)
{
    PC::SUM_SCORES = 5000;
    PC::CURRENT_LEVEL = 36;
    PC::LEVEL_SCORE = 7042;
    PC::CHANGE_SUM_AFTER_LEVEL();
    EXPECT_EQ(PC::HI_SCORES[35], 7042);
    EXPECT_EQ(PC::SUM_SCORES, 12042);
    // One of the 42 entries is filled and 41 are still 0, so the score went to no second place.
    EXPECT_EQ(std::count(PC::HI_SCORES.begin(), PC::HI_SCORES.end(), 0), 41);

    // Outside a level nothing is written outside the table; the total still counts the score.
    PC::CURRENT_LEVEL = 0;
    // Position 0 would mean index -1. LEVEL_SCORE still holds 7042, so the total becomes 12042 +
    // 7042 = 19084 although no position receives the score.
    PC::CHANGE_SUM_AFTER_LEVEL();
    EXPECT_EQ(PC::HI_SCORES.size(), 42u);
    EXPECT_EQ(PC::SUM_SCORES, 19084);
}

// ---- start-up loaders ---------------------------------------------------------------------------------

TEST_F(CoreTest, ScoresLoadFromTheSaveArrayAndTheTotalIsTheirSum)
{
    // Position p is stored at index 3 + p - 1, so the 42 scores fill indexes 3 to 44 and the keys
    // follow directly at 45.
    Value::Array save(70, Value(0));
    save[3] = 950;               // position 1
    save[3 + 41] = 9999;         // position 42
    save[3 + 20] = 1234.9;       // a fractional entry is truncated
    save[45] = 1;                // the first key entry is not a score
    PC::SUM_SCORES = 777;        // replaced, not added to
    // The second argument is the index of the entry for position 1.
    PC::CHANGE_ALL_LEVEL_SCORES(save, 3);
    EXPECT_EQ(PC::HI_SCORES[0], 950);
    EXPECT_EQ(PC::HI_SCORES[41], 9999);
    EXPECT_EQ(PC::HI_SCORES[20], 1234);
    EXPECT_EQ(PC::SUM_SCORES, 950 + 9999 + 1234);
    // Summing the loaded table again ties the total to the truncated entries: 950 + 9999 + 1234 =
    // 12183, with 1234.9 counted as 1234.
    EXPECT_EQ(PC::SUM_SCORES, std::accumulate(PC::HI_SCORES.begin(), PC::HI_SCORES.end(), 0));
}

TEST_F(CoreTest, LoadersReadMissingEntriesOfAShortArrayAsZero)
{
    // Just five entries exist, so positions 1 and 2 have a stored score and the other 40 lie past
    // the end of the array.
    Value::Array save = ints({0, 0, 0, 900, 901});
    PC::CHANGE_ALL_LEVEL_SCORES(save, 3);
    EXPECT_EQ(PC::HI_SCORES[0], 900);
    EXPECT_EQ(PC::HI_SCORES[1], 901);
    EXPECT_EQ(PC::HI_SCORES[2], 0);
    EXPECT_EQ(PC::SUM_SCORES, 1801);
    // Indexes 45 and 57 lie wholly beyond the five entries, so these two loaders get nothing but
    // missing values and must still leave tables of full length.
    PC::CHANGE_KEY_PRESTART(save, 45);
    EXPECT_EQ(PC::KEYS_SUMMA, 0);
    PC::PRESTART_GNORPARS_MINIGAMES(save, 57);
    EXPECT_EQ(PC::GNORPARS, 0);
    EXPECT_EQ(PC::M_ARRAY_SCORE, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(CoreTest, KeysLoadAndAreCounted)
{
    Value::Array save(70, Value(0));
    // The first and last flags are set so that an offset wrong by one at either end changes the
    // loaded table.
    const int stored[10] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 10; ++i) save[45 + i] = stored[i];
    save[55] = 1;   // the language index after the keys is not a key
    PC::CHANGE_KEY_PRESTART(save, 45);
    EXPECT_EQ(PC::KEYS_ARRAY, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
    // A count of 4 would mean that the loader ran on into the language index at 55.
    EXPECT_EQ(PC::KEYS_SUMMA, 3);
}

// One call with index 57 reads the currency there and the four earnings at 58 to 61. A threshold
// belongs to the higher step: 24 earned gives step 0 and 25 gives step 1.
TEST_F(CoreTest, CurrencyAndMiniGameEarningsDeriveGateCountAndDifficultySteps)
{
    // Earnings of each mini-game -> its difficulty step (thresholds 25, 75, 150).
    const std::pair<int, int> steps[] = {{0, 0}, {24, 0}, {25, 1}, {74, 1}, {75, 2}, {149, 2}, {150, 3},
                                         {100000, 3}};
    // Currency -> gate count (thresholds 25, 75, 150, 250; 350 is never a gate).
    const std::pair<int, int> gates[] = {{0, 0},   {24, 0},  {25, 1},  {74, 1},  {75, 2},
                                         {149, 2}, {150, 3}, {249, 3}, {250, 4}, {350, 4}};
    for (auto [earned, step] : steps) {
        for (int game = 0; game < 4; ++game) {
            SCOPED_TRACE(testing::Message() << "mini-game " << game + 1 << " earned " << earned);
            // A new array for each case keeps the earnings of the game tested before from counting
            // again.
            Value::Array save(70, Value(0));
            save[58 + game] = earned;
            PC::PRESTART_GNORPARS_MINIGAMES(save, 57);
            EXPECT_EQ(PC::M_ARRAY_SCORE[game], earned);
            EXPECT_EQ(PC::M_ARRAY_LEVEL[game], step);
            // The other three games earned 0 and must stay at step 0. The tested game makes a
            // fourth zero when its own step is 0.
            EXPECT_EQ(std::count(PC::M_ARRAY_LEVEL.begin(), PC::M_ARRAY_LEVEL.end(), 0), step == 0 ? 4 : 3);
        }
    }
    for (auto [currency, gate] : gates) {
        SCOPED_TRACE(testing::Message() << "currency " << currency);
        Value::Array save(70, Value(0));
        save[57] = currency;
        PC::PRESTART_GNORPARS_MINIGAMES(save, 57);
        EXPECT_EQ(PC::GNORPARS, currency);
        EXPECT_EQ(PC::_opened_L, gate);
    }
}

TEST_F(CoreTest, ProgressResetClearsScoresAndCurrencyButKeepsKeysHintsLanguageAndSound)
{
    // The array is filled so that each value to be cleared starts away from 0: currency 300 opens
    // 4 gates and earnings of 200 give step 3. A reset that missed a derived value would then
    // show.
    Value::Array save(70, Value(0));
    for (int i = 0; i < 42; ++i) save[3 + i] = 900 + i;
    save[45] = 1;
    save[52] = 1;
    save[57] = 300;
    for (int i = 0; i < 4; ++i) save[58 + i] = 200;
    PC::CHANGE_ALL_LEVEL_SCORES(save, 3);
    PC::CHANGE_KEY_PRESTART(save, 45);
    PC::PRESTART_GNORPARS_MINIGAMES(save, 57);
    PC::HINTS_INT = 57;
    PC::LANGUAGE_GAME = 11;
    PC::SOUND = false;
    PC::OPENED_LEVELS = 30;
    PC::BOO_CROSS = true;

    // The two resets are checked as a pair, so the assertions below do not tell which of them
    // clears which field.
    PC::RESET_HI_SCORES();
    PC::RESET_GNORPARS();

    EXPECT_EQ(PC::HI_SCORES, std::vector<int>(42, 0));
    EXPECT_EQ(PC::SUM_SCORES, 0);
    EXPECT_EQ(PC::GNORPARS, 0);
    EXPECT_EQ(PC::_opened_L, 0);
    EXPECT_EQ(PC::M_ARRAY_SCORE, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(PC::M_ARRAY_LEVEL, (std::vector<int>{0, 0, 0, 0}));
    // Save entries 45 and 52 are key indexes 0 and 7, and both survive with their count.
    EXPECT_EQ(PC::KEYS_ARRAY, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(PC::KEYS_SUMMA, 2);
    EXPECT_EQ(PC::HINTS_INT, 57);
    EXPECT_EQ(PC::LANGUAGE_GAME, 11);
    EXPECT_FALSE(PC::SOUND);
    EXPECT_EQ(PC::OPENED_LEVELS, 30);   // the dialog sets it itself
    EXPECT_TRUE(PC::BOO_CROSS);
}

TEST_F(CoreTest, AFoundKeyIsMarkedAndCounted)
{
    // Key numbers here start at 0, so 0 and 9 are the two ends of the table.
    PC::TAKE_KEY(0);
    PC::TAKE_KEY(9);
    EXPECT_EQ(PC::KEYS_ARRAY, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(PC::KEYS_SUMMA, 2);
    // A key number outside the ten keys writes nothing outside the table.
    PC::TAKE_KEY(10);
    PC::TAKE_KEY(-1);
    EXPECT_EQ(PC::KEYS_ARRAY.size(), 10u);
    EXPECT_EQ(PC::KEYS_SUMMA, 2);
}

// ---- language -------------------------------------------------------------------------------------------

TEST_F(CoreTest, DeviceLanguageCodeChoosesTheInterfaceLanguage)
{
    // Codes match whole and with case: "fr" gives 2 while "FR" falls back to 0. Plain "zh" shares
    // index 14 with "zh-CN", but a longer form such as "zh-Hans" is not shortened and gives 0.
    const std::pair<const char*, int> cases[] = {
        {"en", 0},  {"nl", 1},    {"fr", 2},       {"ru", 11},     {"ko", 13}, {"zh-CN", 14},
        {"zh-TW", 15}, {"zh", 14}, {"zh-Hans", 0}, {"pt-BR", 0}, {"EN", 0}, {"", 0}, {"FR", 0},
    };
    for (auto [code, index] : cases) {
        // Starting from 7, which no row expects, proves that the fallback writes 0 and does not
        // merely leave the old value.
        PC::LANGUAGE_GAME = 7;
        PC::LANG_PRESTART(code);
        EXPECT_EQ(PC::LANGUAGE_GAME, index) << '"' << code << '"';
    }
}

TEST_F(CoreTest, CaptionShowsAndStopsOnTheFrameOfTheLanguageInUse)
{
    // The caption symbol is added to this test's own library object, and the runtime must be reset
    // with it before createClip can find the name.
    platform::AssetLibrary lib = coretest::soundLibrary();
    platform::SymbolDef caption;
    caption.name = "test_caption";
    caption.frames = 17;
    lib.addSymbol(caption);
    platform::Runtime::reset(lib);
    for (auto [language, frame] : {std::pair{0, 1}, {2, 3}, {15, 16}}) {
        auto clip = platform::createClip("test_caption");
        // The clip is set playing first, so the later check shows that the call stops it.
        clip->play();
        PC::LANGUAGE_GAME = language;
        // Frames count from 1, so the language index plus 1 is the frame. The first letter of this
        // method's name is the Cyrillic letter that looks like C; typing the name with a Latin C
        // does not find it.
        PC::СHANGE_LANG(*clip);
        EXPECT_EQ(clip->currentFrame(), frame);
        EXPECT_FALSE(clip->isPlaying());
    }
    auto clip = platform::createClip("test_caption");
    PC::LANGUAGE_GAME = 12;
    // The same call also takes a shared pointer. An empty one throws and is not skipped silently.
    PC::СHANGE_LANG(clip);
    EXPECT_EQ(clip->currentFrame(), 13);
    EXPECT_THROW(PC::СHANGE_LANG(std::shared_ptr<platform::MovieClip>()), platform::NullReferenceError);
}

// ---- tables -----------------------------------------------------------------------------------------------

TEST_F(CoreTest, PositionTableNamesEveryLevelClassOnce)
{
    // Sorting a copy and comparing it with 1 to 42 proves that no class is missing or doubled,
    // since either would leave the table with another sorted form.
    std::vector<int> sorted(PC::LEVEL_ARRAY.begin(), PC::LEVEL_ARRAY.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(42);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(sorted, expected);
    const std::pair<int, int> positions[] = {{1, 5}, {8, 30}, {16, 25}, {36, 1}, {40, 39}, {41, 41}, {42, 42}};
    // The sorted comparison cannot see the order, so a few positions are pinned here, for example
    // position 36 holding class 1.
    for (auto [position, cls] : positions) EXPECT_EQ(PC::LEVEL_ARRAY[position - 1], cls) << position;
}

TEST_F(CoreTest, EveryLevelMusicHasAMusicOrKeepsTheCurrentOne)
{
    for (int cls = 1; cls <= 42; ++cls) {
        // MUSIC_ARRAY is indexed by level class, unlike HI_SCORES, which is indexed by position.
        // The value -2 means that the running music goes on, and just classes 15, 23 and 31 may
        // hold it.
        int m = PC::MUSIC_ARRAY[cls - 1];
        if (m == -2) {
            EXPECT_TRUE(cls == 15 || cls == 23 || cls == 31) << cls;
        } else {
            EXPECT_TRUE(Zvuki::soundClass(Zvuki::Table::Music, m)) << "level class " << cls << " music " << m;
        }
    }
    EXPECT_EQ(PC::MUSIC_ARRAY[0], 1);
    EXPECT_EQ(PC::MUSIC_ARRAY[2], 43);
    EXPECT_EQ(PC::MUSIC_ARRAY[41], 45);
    // The fifth cost, 350, stays in the table although a currency of 350 still yields gate count
    // 4.
    EXPECT_EQ(PC::OPEN_LEVELS_COST, (std::array<int, 5>{25, 75, 150, 250, 350}));
    EXPECT_EQ(PC::LANG_ARR[14], "zh-CN");
}

// ---- defaults and the state line -----------------------------------------------------------------------

TEST_F(CoreTest, ResetRestoresEveryDefaultAndTheStateLineNamesEveryField)
{
    // Each field is moved off its default, so one that the reset forgets keeps a visible leftover.
    // FADES_TIME is the exception: it is not changed here, just compared with 10.
    PC::OPENED_LEVELS = 12;
    PC::CURRENT_LEVEL = 5;
    PC::HI_SCORES[3] = 900;
    PC::SUM_SCORES = 900;
    PC::FIRST_SCORE = false;
    PC::LEVEL_TIME = 6000;
    PC::LEVEL_CLICKS = 3;
    PC::LEVEL_SCORE = 900;
    PC::HINTS_INT = 3;
    PC::HINTS_BOO = true;
    PC::TAKE_KEY(4);
    PC::GNORPARS = 80;
    PC::M_ARRAY_SCORE[1] = 80;
    PC::M_ARRAY_LEVEL[1] = 2;
    PC::_opened_L = 2;
    PC::SOUND = false;
    PC::ADS_CHEREDOVANIE = false;
    PC::GOTOMAIN = true;
    PC::ZVUK_KLIKA = false;
    PC::HAS_CROSS = true;
    PC::BOO_CROSS = true;
    PC::LANGUAGE_GAME = 3;
    PC::ADS_ALLOWED = true;
    PC::SOST_AJAST = 9;
    PC::GOOGLE_START_GAME_POKAZ = false;
    PC::AR_FRIENDS = {Value("a"), Value(1)};

    platform::documentHooks().resetGameState();
    platform::TraceObject s = platform::documentHooks().state();

    const platform::TraceObject defaults = {
        {"OPENED_LEVELS", 1},    {"CURRENT_LEVEL", 0},  {"HI_SCORES", std::vector<int>(42, 0)},
        {"SUM_SCORES", 0},       {"FIRST_SCORE", true}, {"LEVEL_TIME", 0},
        {"LEVEL_CLICKS", 0},     {"LEVEL_SCORE", 0},    {"HINTS_INT", 1000},
        {"HINTS_BOO", false},    {"KEYS_ARRAY", std::vector<int>(10, 0)}, {"KEYS_SUMMA", 0},
        {"GNORPARS", 0},         {"M_ARRAY_SCORE", std::vector<int>(4, 0)},
        {"M_ARRAY_LEVEL", std::vector<int>(4, 0)}, {"_opened_L", 0},
        {"SOUND", true},         {"ADS_CHEREDOVANIE", true}, {"GOTOMAIN", false},
        {"ZVUK_KLIKA", true},    {"HAS_CROSS", false},  {"BOO_CROSS", false},
        {"LANGUAGE_GAME", 0},    {"FADES_TIME", 10},    {"ADS_ALLOWED", false},
        {"SOST_AJAST", 0},       {"GOOGLE_START_GAME_POKAZ", true}, {"AR_FRIENDS", nlohmann::json::array()},
    };
    for (const auto& [name, value] : defaults.items()) {
        // The assertion has to come before s[name]: on a JSON object that can be modified, reading
        // a missing name inserts it as null, which would also upset the size check below.
        ASSERT_TRUE(s.contains(name)) << name;
        EXPECT_EQ(s[name], value) << name;
    }
    // The constant tables stay out: they would make every recorded run change with any one of them.
    for (const char* table : {"LEVEL_ARRAY", "MUSIC_ARRAY", "OPEN_LEVELS_COST", "LANG_ARR"}) {
        EXPECT_FALSE(s.contains(table)) << table;
    }
    // Since each default was found above, equal sizes mean that the state line holds no further
    // field. A field added to the state must be added to the defaults here too.
    EXPECT_EQ(s.size(), defaults.size()) << s.dump();
}
