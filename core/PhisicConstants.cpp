/*
 * Holds the game's progress and settings as static values that the rest of the program reads and
 * writes directly. Saved progress comes in as one flat array, and each loader reads its own block
 * from an offset n given by the caller. After a level, CALCULATE_LEVEL_SCORE has to run before
 * CHANGE_SUM_AFTER_LEVEL, which books whatever LEVEL_SCORE holds. What the thresholds unlock is
 * derived from the loaded amounts, not read from the array. snapshot and resetDefaults go over the
 * same state, for the trace and for repeated runs.
 */
#include "core/PhisicConstants.h"
#include "platform/Trace.h"

#include "core/Int32.h"
#include "core/MyInterface.h"
#include "core/Settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

// The start values from here down are repeated in resetDefaults; a change to one belongs in both,
// or a second run begins differently from the first.
int PhisicConstants::OPENED_LEVELS = 1;
int PhisicConstants::CURRENT_LEVEL = 0;
std::vector<int> PhisicConstants::HI_SCORES(POSITION_COUNT, 0);
int PhisicConstants::SUM_SCORES = 0;
bool PhisicConstants::FIRST_SCORE = true;
int PhisicConstants::LEVEL_TIME = 0;
int PhisicConstants::LEVEL_CLICKS = 0;
int PhisicConstants::LEVEL_SCORE = 0;

int PhisicConstants::HINTS_INT = 1000;
bool PhisicConstants::HINTS_BOO = false;

std::vector<int> PhisicConstants::KEYS_ARRAY(KEY_COUNT, 0);
int PhisicConstants::KEYS_SUMMA = 0;

int PhisicConstants::GNORPARS = 0;
std::vector<int> PhisicConstants::M_ARRAY_SCORE(MINIGAME_COUNT, 0);
std::vector<int> PhisicConstants::M_ARRAY_LEVEL(MINIGAME_COUNT, 0);
// Derived from GNORPARS through stepsReached when the save is loaded, and cleared together with
// it.
int PhisicConstants::_opened_L = 0;

bool PhisicConstants::SOUND = true;
bool PhisicConstants::ADS_CHEREDOVANIE = true;
bool PhisicConstants::GOTOMAIN = false;
bool PhisicConstants::ZVUK_KLIKA = true;

// Written from outside: MyInterface::CanopenUrlTest stores the result of its scheme probe here.
bool PhisicConstants::HAS_CROSS = false;
bool PhisicConstants::BOO_CROSS = false;
int PhisicConstants::LANGUAGE_GAME = 0;

bool PhisicConstants::ADS_ALLOWED = false;
int PhisicConstants::SOST_AJAST = 0;
bool PhisicConstants::GOOGLE_START_GAME_POKAZ = true;
platform::Value::Array PhisicConstants::AR_FRIENDS;

// Indexed by position minus 1: position 1 is entry 0 and gives 5. Each number from 1 to 42 occurs
// exactly once, so an edit should swap two entries rather than overwrite one.
const std::array<int, PhisicConstants::POSITION_COUNT> PhisicConstants::LEVEL_ARRAY = {
    5, 11, 32, 8, 14, 15, 24, 30, 13, 20, 6, 31, 38, 22,    // positions 1-14
    3, 25, 23, 33, 16, 36, 37, 40, 10, 26, 27, 17, 4, 9,    // positions 15-28
    34, 29, 7, 2, 12, 19, 35, 1, 21, 28, 18, 39, 41, 42,    // positions 29-42
};

// -2 keeps whatever the music channel holds when the level starts.
const std::array<int, 42> PhisicConstants::MUSIC_ARRAY = {
    1, 22, 43, 25, 27, 3, 4, 28, 5, 1, 2, 31, 34, 3,        // level classes 1-14
    -2, 4, 5, 1, 2, 4, 36, 4, -2, 4, 1, 39, 2, 3,           // level classes 15-28
    4, 5, -2, 44, 3, 40, 41, 4, 5, 42, 45, 2, 3, 45,        // level classes 29-42
};

// Must stay ascending, because stepsReached tests from the top and stops at the first threshold
// met.
const std::array<int, 5> PhisicConstants::OPEN_LEVELS_COST = {25, 75, 150, 250, 350};

// The order matters: the index of a code becomes LANGUAGE_GAME and selects the caption frame, and
// LANG_PRESTART relies on "zh-CN" being at index 14.
const std::array<std::string, 16> PhisicConstants::LANG_ARR = {
    "en", "nl", "fr", "de", "es", "pt", "it", "sv", "id", "pl", "tr", "ru", "ja", "ko", "zh-CN", "zh-TW",
};

namespace {

// An entry of the save array as a number. The arrays come from the store, so an index past the end or a
// value that is not a number reads as 0 instead of reaching outside the array.
double numberAt(const platform::Value::Array& a, int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= a.size()) return 0;
    const platform::Value& v = a[static_cast<std::size_t>(i)];
    if (v.isInt()) return v.asInt();
    if (v.isDouble()) return v.asDouble();
    if (v.isBool()) return v.asBool() ? 1 : 0;
    return 0;
}

int intAt(const platform::Value::Array& a, int i) { return toInt32(numberAt(a, i)); }

// How many of the first `steps` thresholds the amount reaches, tested from the highest down.
int stepsReached(int amount, int steps)
{
    // With amount 160 and steps 4, 250 is too high and 150 is reached at k = 2, so the result is
    // 3. An amount below 25 falls through to 0.
    for (int k = steps - 1; k >= 0; --k) {
        if (amount >= PhisicConstants::OPEN_LEVELS_COST[static_cast<std::size_t>(k)]) return k + 1;
    }
    return 0;
}

void openLink(const char* url) { platform::navigateToURL(platform::URLRequest(url)); }

} // namespace

// Adds a random base to two bonuses that shrink with time and presses but stop at 0. The time
// bonus is gone at LEVEL_TIME 6000, the press bonus at 15 clicks. For r = 0.5, a time of 1500 and
// 4 clicks: 950 + 4500 + 2200 = 7650.
void PhisicConstants::CALCULATE_LEVEL_SCORE()
{
    double r = platform::Math::random();
    int base = toInt32(std::floor(100 * r) + 900);
    // Computed wide: the press count has no upper bound.
    int timeBonus = toInt32(std::max(0.0, 6000.0 - LEVEL_TIME));
    int pressBonus = toInt32(std::max(0.0, 3000.0 - 200.0 * LEVEL_CLICKS));
    LEVEL_SCORE = base + timeBonus + pressBonus;
}

void PhisicConstants::CHANGE_SUM_AFTER_LEVEL()
{
    SUM_SCORES = SUM_SCORES + LEVEL_SCORE;
    // Positions are 1-42; a call outside a level records nothing rather than writing outside the table.
    if (CURRENT_LEVEL >= 1 && CURRENT_LEVEL <= static_cast<int>(HI_SCORES.size())) {
        HI_SCORES[static_cast<std::size_t>(CURRENT_LEVEL - 1)] = LEVEL_SCORE;
    }
}

// Loads one score per position from entry n on and rebuilds the total from the same entries, so
// SUM_SCORES needs no entry of its own. Entries that are absent or not numbers count as 0.
void PhisicConstants::CHANGE_ALL_LEVEL_SCORES(const platform::Value::Array& a, int n)
{
    SUM_SCORES = 0;
    HI_SCORES.assign(POSITION_COUNT, 0);
    for (int i = 0; i < POSITION_COUNT; ++i) {
        HI_SCORES[static_cast<std::size_t>(i)] = intAt(a, n + i);
        // Added as doubles and converted after every entry: an oversized total wraps, where adding
        // two ints could overflow, which is undefined.
        SUM_SCORES = toInt32(static_cast<double>(SUM_SCORES) + numberAt(a, n + i));
    }
}

void PhisicConstants::RESET_HI_SCORES()
{
    HI_SCORES.assign(POSITION_COUNT, 0);
    SUM_SCORES = 0;
}

// Clears the balance and scores together with the steps derived from them, so no unlocked step
// outlives the amount that earned it.
void PhisicConstants::RESET_GNORPARS()
{
    GNORPARS = 0;
    _opened_L = 0;
    M_ARRAY_LEVEL.assign(MINIGAME_COUNT, 0);
    M_ARRAY_SCORE.assign(MINIGAME_COUNT, 0);
}

void PhisicConstants::TAKE_KEY(int k)
{
    // Only a level's key handler calls this, once per armed key; a number outside the ten keys changes
    // nothing instead of writing outside the table.
    if (k < 0 || k >= static_cast<int>(KEYS_ARRAY.size())) return;
    KEYS_ARRAY[static_cast<std::size_t>(k)] = 1;
    // Counts calls, not distinct keys: the flag is not tested first, so the caller must keep to
    // one call per key.
    KEYS_SUMMA = KEYS_SUMMA + 1;
}

void PhisicConstants::CHANGE_KEY_PRESTART(const platform::Value::Array& a, int n)
{
    // Adds to the count without clearing it: this runs once, at start-up, while the count is still 0.
    KEYS_ARRAY.resize(KEY_COUNT, 0);
    for (int i = 0; i < KEY_COUNT; ++i) {
        KEYS_ARRAY[static_cast<std::size_t>(i)] = intAt(a, n + i);
        // Sums the stored values, which equals the number of keys taken as long as each entry is 0
        // or 1.
        KEYS_SUMMA = toInt32(static_cast<double>(KEYS_SUMMA) + KEYS_ARRAY[static_cast<std::size_t>(i)]);
    }
}

// Entry n is the balance and the mini-game scores follow from n + 1. The balance is measured
// against four thresholds, each score against the first three: a balance of 80 gives _opened_L 2,
// and a score of 400 gives level 3, the most a mini-game can reach here.
void PhisicConstants::PRESTART_GNORPARS_MINIGAMES(const platform::Value::Array& a, int n)
{
    GNORPARS = intAt(a, n);
    _opened_L = stepsReached(GNORPARS, 4);
    M_ARRAY_SCORE.resize(MINIGAME_COUNT, 0);
    M_ARRAY_LEVEL.resize(MINIGAME_COUNT, 0);
    for (int i = 0; i < MINIGAME_COUNT; ++i) {
        M_ARRAY_SCORE[static_cast<std::size_t>(i)] = intAt(a, n + 1 + i);
        M_ARRAY_LEVEL[static_cast<std::size_t>(i)] = stepsReached(M_ARRAY_SCORE[static_cast<std::size_t>(i)], 3);
    }
}

// Codes are compared whole and case-sensitively; one that is not listed, other than "zh", selects
// index 0, English.
void PhisicConstants::LANG_PRESTART(const std::string& c)
{
    for (std::size_t i = 0; i < LANG_ARR.size(); ++i) {
        if (LANG_ARR[i] == c) {
            LANGUAGE_GAME = static_cast<int>(i);
            return;
        }
    }
    // The device reports plain "zh" for simplified Chinese.
    LANGUAGE_GAME = c == "zh" ? 14 : 0;
}

// Frames count from 1 and languages from 0, so "ja" at index 12 shows frame 13; a caption clip
// needs its frames in LANG_ARR order. The name begins with a Cyrillic letter, so a search typed
// with a Latin C does not find it.
void PhisicConstants::СHANGE_LANG(platform::MovieClip& clip) { clip.gotoAndStop(LANGUAGE_GAME + 1); }

void PhisicConstants::СHANGE_LANG(const std::shared_ptr<platform::MovieClip>& clip)
{
    СHANGE_LANG(platform::deref(clip, "caption clip"));
}

void PhisicConstants::moreGames_fun() { openLink(GNORP_MOREGAMES_URL); }

void PhisicConstants::MAIN_QVXR() { openLink(GNORP_SIBLING_B_URL); }

void PhisicConstants::MAIN_QVXK() { openLink(GNORP_SIBLING_A_URL); }

// Shares its address with MAIN_QVXR, so a change to that constant moves both links.
void PhisicConstants::CROSSPROMO_LINK() { openLink(GNORP_SIBLING_B_URL); }

// Downloads nothing: it only asks whether the device can open the scheme.
bool PhisicConstants::DOWNLOAD_SECOND() { return platform::CanOpenUrl::canOpen(GNORP_SIBLING_B_SCHEME); }

// Called through the document's resetGameState hook. A static added to this class needs a line
// here too, or its value leaks into the next run.
void PhisicConstants::resetDefaults()
{
    OPENED_LEVELS = 1;
    CURRENT_LEVEL = 0;
    HI_SCORES.assign(POSITION_COUNT, 0);
    SUM_SCORES = 0;
    FIRST_SCORE = true;
    LEVEL_TIME = 0;
    LEVEL_CLICKS = 0;
    LEVEL_SCORE = 0;
    HINTS_INT = 1000;
    HINTS_BOO = false;
    KEYS_ARRAY.assign(KEY_COUNT, 0);
    KEYS_SUMMA = 0;
    GNORPARS = 0;
    M_ARRAY_SCORE.assign(MINIGAME_COUNT, 0);
    M_ARRAY_LEVEL.assign(MINIGAME_COUNT, 0);
    _opened_L = 0;
    SOUND = true;
    ADS_CHEREDOVANIE = true;
    GOTOMAIN = false;
    ZVUK_KLIKA = true;
    HAS_CROSS = false;
    BOO_CROSS = false;
    LANGUAGE_GAME = 0;
    ADS_ALLOWED = false;
    SOST_AJAST = 0;
    GOOGLE_START_GAME_POKAZ = true;
    AR_FRIENDS.clear();
}

// Serves as the document's state hook. The keys are the names a trace reader sees, so renaming one
// changes the output even if the member keeps its name.
platform::TraceObject PhisicConstants::snapshot()
{
    platform::TraceObject s;
    s["OPENED_LEVELS"] = OPENED_LEVELS;
    s["CURRENT_LEVEL"] = CURRENT_LEVEL;
    s["HI_SCORES"] = HI_SCORES;
    s["SUM_SCORES"] = SUM_SCORES;
    s["FIRST_SCORE"] = FIRST_SCORE;
    s["LEVEL_TIME"] = LEVEL_TIME;
    s["LEVEL_CLICKS"] = LEVEL_CLICKS;
    s["LEVEL_SCORE"] = LEVEL_SCORE;
    s["HINTS_INT"] = HINTS_INT;
    s["HINTS_BOO"] = HINTS_BOO;
    s["KEYS_ARRAY"] = KEYS_ARRAY;
    s["KEYS_SUMMA"] = KEYS_SUMMA;
    s["GNORPARS"] = GNORPARS;
    s["M_ARRAY_SCORE"] = M_ARRAY_SCORE;
    s["M_ARRAY_LEVEL"] = M_ARRAY_LEVEL;
    s["_opened_L"] = _opened_L;
    s["SOUND"] = SOUND;
    s["ADS_CHEREDOVANIE"] = ADS_CHEREDOVANIE;
    s["GOTOMAIN"] = GOTOMAIN;
    s["ZVUK_KLIKA"] = ZVUK_KLIKA;
    s["HAS_CROSS"] = HAS_CROSS;
    s["BOO_CROSS"] = BOO_CROSS;
    s["LANGUAGE_GAME"] = LANGUAGE_GAME;
    s["FADES_TIME"] = FADES_TIME;
    s["ADS_ALLOWED"] = ADS_ALLOWED;
    s["SOST_AJAST"] = SOST_AJAST;
    s["GOOGLE_START_GAME_POKAZ"] = GOOGLE_START_GAME_POKAZ;
    // Holds platform values rather than plain numbers, so it is converted by toTrace instead of
    // being assigned directly.
    s["AR_FRIENDS"] = platform::toTrace(platform::Value(AR_FRIENDS));
    return s;
}
