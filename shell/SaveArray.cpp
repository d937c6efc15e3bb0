/*
 * Turns the stored save array into the game's static fields and back, repairing bad entries on the
 * way in. On reading, the array is first cut to a bounded length, then copied into a checked
 * version from which the fields are set, while the cut array itself is handed back for the caller
 * to keep. A first run builds its own short array and shares the last reading step. Writing puts
 * the current fields over the kept array at the same indexes, so the layout constants must agree
 * in both directions.
 */
#include "shell/SaveArray.h"

#include "core/Int32.h"
#include "platform/Services.h"

#include <climits>
#include <cmath>
#include <sstream>

namespace savearray {

namespace {

enum class Kind { Int, Bool };

// The bounds are inclusive and only used for Int slots; the field name appears only in trace
// messages.
struct Slot {
    Kind kind;
    int min;
    int max;
    const char* field;
};

// What each checked index must hold. Scores, currency and earnings are only ever added to, so a negative
// one is repaired to 0; keys count as found only as 1.
Slot slotOf(int i)
{
    if (i == kOpenedLevels) return {Kind::Int, 1, 40, "OPENED_LEVELS"};
    if (i == kHints) return {Kind::Int, 0, INT_MAX, "HINTS_INT"};
    if (i == kAdsAllowed) return {Kind::Bool, 0, 1, "ADS_ALLOWED"};
    // Table ranges are half-open: each ends where the next table's first index begins.
    if (i >= kScores && i < kKeys) return {Kind::Int, 0, kMaxScore, "HI_SCORES"};
    if (i >= kKeys && i < kLanguage) return {Kind::Int, 0, 1, "KEYS_ARRAY"};
    if (i == kLanguage) return {Kind::Int, 0, 15, "LANGUAGE_GAME"};
    if (i == kSentToStore) return {Kind::Bool, 0, 1, "sent-to-store flag"};
    if (i == kGnorpars) return {Kind::Int, 0, INT_MAX, "GNORPARS"};
    if (i >= kEarnings && i < kPassFlag) return {Kind::Int, 0, INT_MAX, "M_ARRAY_SCORE"};
    if (i == kSostAjast) return {Kind::Int, INT_MIN, INT_MAX, "SOST_AJAST"};
    // Only kGooglePokaz gets here, because checked() copies kPassFlag itself and its loop ends
    // before kFriendCount.
    return {Kind::Bool, 0, 1, "GOOGLE_START_GAME_POKAZ"};
}

void report(int index, const char* field, const std::string& found, const std::string& used)
{
    platform::trace("save array: index " + std::to_string(index) + " (" + field + ") " + found + ", read as " +
                    used);
}

platform::Value checkedSlot(const platform::Value::Array& stored, int i)
{
    const Slot slot = slotOf(i);
    const bool present = static_cast<std::size_t>(i) < stored.size();
    // Static, so that the reference below can bind to it when the entry is missing, without
    // copying entries that exist.
    static const platform::Value absent;
    const platform::Value& found = present ? stored[static_cast<std::size_t>(i)] : absent;

    if (slot.kind == Kind::Bool) {
        if (found.isBool()) return found;
        report(i, slot.field, present ? "holds " + describe(found) : "is missing", "false");
        return false;
    }

    double number = 0;
    bool numeric = true;
    if (found.isInt()) {
        number = found.asInt();
    } else if (found.isDouble()) {
        number = found.asDouble();
    } else {
        numeric = false;
    }
    if (!numeric) {
        // The fallback is 0 unless the range starts above it: opened levels fall back to 1, while
        // SOST_AJAST, whose minimum is INT_MIN, falls back to 0.
        const int used = slot.min > 0 ? slot.min : 0;
        report(i, slot.field, present ? "holds " + describe(found) : "is missing", std::to_string(used));
        return used;
    }
    // The runtime stores numbers as doubles: a fraction is dropped on reading, as everywhere else.
    const int value = toInt32(number);
    // An opened position of 77 becomes 40 and a language of -3 becomes 0.
    const int used = value < slot.min ? slot.min : (value > slot.max ? slot.max : value);
    // A non-finite double is reported even if its converted value lies in range; a dropped
    // fraction alone is not.
    if (used != value || (found.isDouble() && !std::isfinite(number))) {
        report(i, slot.field, "holds " + describe(found), std::to_string(used));
    }
    return used;
}

} // namespace

// The result holds at least kFriends entries even for an empty input, which is what lets the
// readers index it without bounds checks.
platform::Value::Array checked(const platform::Value::Array& stored)
{
    platform::Value::Array out;
    out.reserve(stored.size() > static_cast<std::size_t>(kFriends) ? stored.size() : kFriends);
    for (int i = 0; i < kFriendCount; ++i) {
        if (i == kPassFlag && static_cast<std::size_t>(i) < stored.size()) {
            out.push_back(stored[static_cast<std::size_t>(i)]);
        } else if (i == kPassFlag) {
            out.emplace_back(false);
        } else {
            out.push_back(checkedSlot(stored, i));
        }
    }

    // The friend count says how many entries follow it; only those the array really holds can be read.
    const int available = stored.size() > static_cast<std::size_t>(kFriends)
                              ? static_cast<int>(stored.size()) - kFriends
                              : 0;
    const bool present = stored.size() > static_cast<std::size_t>(kFriendCount);
    static const platform::Value absent;
    const platform::Value& found = present ? stored[kFriendCount] : absent;
    int count = 0;
    if (found.isInt() || found.isDouble()) {
        const int value = toInt32(found.isInt() ? found.asInt() : found.asDouble());
        // With 70 stored entries, 4 follow the count, so a stored count of 9 is lowered to 4 and a
        // negative one becomes 0.
        count = value < 0 ? 0 : (value > available ? available : value);
        if (count != value) {
            report(kFriendCount, "friend count", "holds " + describe(found) + " with " + std::to_string(available) +
                                                     " entries after it",
                   std::to_string(count));
        }
    } else if (present) {
        // A missing count also reads as 0, but without a trace.
        report(kFriendCount, "friend count", "holds " + describe(found), "0");
    }
    out.emplace_back(count);
    // Everything after the count is copied, including entries beyond the repaired count, so
    // indexes match those of the stored array.
    for (std::size_t i = kFriends; i < stored.size(); ++i) out.push_back(stored[i]);
    return out;
}

platform::Value::Array bounded(const platform::Value::Array& stored)
{
    // That is 66 + 1000 = 1066 entries. Since checked() runs on the cut array, a larger friend
    // count is then lowered to 1000.
    constexpr std::size_t kept = kFriends + kMaxFriends;
    if (stored.size() <= kept) return stored;
    platform::trace("save array: " + std::to_string(stored.size()) + " entries, only the first " +
                    std::to_string(kept) + " (" + std::to_string(kMaxFriends) + " friend entries) are kept; " +
                    std::to_string(stored.size() - kept) + " entries dropped");
    return platform::Value::Array(stored.begin(), stored.begin() + kept);
}

std::string describe(const platform::Value& v)
{
    if (v.isNull()) return "null";
    if (v.isInt()) return std::to_string(v.asInt());
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isDouble()) {
        std::ostringstream s;
        // Default stream precision keeps six significant digits, so the text suits a message but
        // not restoring the number.
        s << v.asDouble();
        return s.str();
    }
    if (v.isString()) {
        std::string out = "\"";
        for (char c : v.asString()) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    std::string out = "[";
    bool first = true;
    for (const auto& e : v.asArray()) {
        if (!first) out += ",";
        first = false;
        out += describe(e);
    }
    return out + "]";
}

namespace {

// Neither helper checks the index or the type, so they may only be given an array from checked()
// or readFirstRun().
int intAt(const platform::Value::Array& a, int i) { return a[static_cast<std::size_t>(i)].asInt(); }
bool boolAt(const platform::Value::Array& a, int i) { return a[static_cast<std::size_t>(i)].asBool(); }

} // namespace

platform::Value::Array Codec::read(const platform::Value::Array& stored)
{
    using PC = PhisicConstants;
    platform::Value::Array info = bounded(stored);
    // Everything below reads the checked copy, while the kept array holds the entries the game does not own
    // for rewriting in place.
    const platform::Value::Array a = checked(info);
    PC::LANGUAGE_GAME = intAt(a, kLanguage);
    PC::GOOGLE_START_GAME_POKAZ = boolAt(a, kGooglePokaz);
    const int friends = intAt(a, kFriendCount);
    PC::AR_FRIENDS.clear();
    // The count was limited to the entries present, so this index stays inside the array.
    for (int i = 0; i < friends; ++i) PC::AR_FRIENDS.push_back(a[static_cast<std::size_t>(kFriends + i)]);
    // The caller inspects this flag in the returned array, so the repaired value must go there; an
    // array too short to hold it is left as it is.
    if (info.size() > static_cast<std::size_t>(kSentToStore)) info[kSentToStore] = a[kSentToStore];
    readFields(a);
    return info;
}

platform::Value::Array Codec::readFirstRun(const std::string& deviceLanguage)
{
    using PC = PhisicConstants;
    // Ends at kSostAjast, giving 64 entries; write() later grows it to hold the remaining ones.
    // The zeros serve as the starting scores, keys and earnings.
    platform::Value::Array info(kSostAjast + 1, platform::Value(0));
    info[kOpenedLevels] = 1;
    // game61::startHint saves only while the stock is below 100, so this amount counts as
    // unlimited there.
    info[kHints] = 1000;
    info[kAdsAllowed] = false;
    // Must run before the next line, which copies the language it selects into the array.
    PC::LANG_PRESTART(deviceLanguage);
    info[kLanguage] = PC::LANGUAGE_GAME;
    info[kSentToStore] = false;
    info[kPassFlag] = true;
    info[kSostAjast] = 0;
    readFields(info);
    return info;
}

// Needs typed entries up to kSostAjast. The language, GOOGLE_START_GAME_POKAZ and the friends are
// left to read(), since a first-run array lacks the last two and gets its language from the
// device.
void Codec::readFields(const platform::Value::Array& a)
{
    using PC = PhisicConstants;
    PC::OPENED_LEVELS = intAt(a, kOpenedLevels);
    PC::HINTS_INT = intAt(a, kHints);
    PC::ADS_ALLOWED = boolAt(a, kAdsAllowed);
    PC::CHANGE_ALL_LEVEL_SCORES(a, kScores);
    PC::CHANGE_KEY_PRESTART(a, kKeys);
    PC::PRESTART_GNORPARS_MINIGAMES(a, kGnorpars);
    passFlag_ = a[kPassFlag];
    PC::SOST_AJAST = intAt(a, kSostAjast);
}

void Codec::write(platform::Value::Array& info) const
{
    using PC = PhisicConstants;
    const std::size_t friends = PC::AR_FRIENDS.size();
    // Only ever grows: three friends need 69 entries, and a longer array keeps its tail.
    if (info.size() < kFriends + friends) info.resize(kFriends + friends);

    // Each table fills the entries its count gives it in the layout.
    auto put = [&info](int at, const std::vector<int>& table, int count) {
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // A table shorter than its share is padded with 0, and a longer one is cut so it
            // cannot run into the next field.
            info[static_cast<std::size_t>(at + i)] = k < table.size() ? table[k] : 0;
        }
    };
    info[kOpenedLevels] = PC::OPENED_LEVELS;
    info[kHints] = PC::HINTS_INT;
    info[kAdsAllowed] = PC::ADS_ALLOWED;
    put(kScores, PC::HI_SCORES, PC::POSITION_COUNT);
    put(kKeys, PC::KEYS_ARRAY, PC::KEY_COUNT);
    info[kLanguage] = PC::LANGUAGE_GAME;
    info[kSentToStore] = PC::BOO_CROSS;
    info[kGnorpars] = PC::GNORPARS;
    put(kEarnings, PC::M_ARRAY_SCORE, PC::MINIGAME_COUNT);
    info[kPassFlag] = passFlag_;
    info[kSostAjast] = PC::SOST_AJAST;
    info[kGooglePokaz] = PC::GOOGLE_START_GAME_POKAZ;
    // If the friend list has shrunk, old entries stay behind it in the array, and this count is
    // what marks where the list ends.
    info[kFriendCount] = static_cast<int>(friends);
    for (std::size_t i = 0; i < friends; ++i) info[kFriends + i] = PC::AR_FRIENDS[i];
}

} // namespace savearray
