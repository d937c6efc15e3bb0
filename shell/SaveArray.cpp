#include "shell/SaveArray.h"

#include <nlohmann/json.hpp>

#include "core/Int32.h"
#include "platform/Services.h"

#include <climits>
#include <cmath>
#include <sstream>

namespace savearray {

namespace {

enum class Kind { Int, Bool };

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
    if (i >= kScores && i < kKeys) return {Kind::Int, 0, kMaxScore, "HI_SCORES"};
    if (i >= kKeys && i < kLanguage) return {Kind::Int, 0, 1, "KEYS_ARRAY"};
    if (i == kLanguage) return {Kind::Int, 0, 15, "LANGUAGE_GAME"};
    if (i == kSentToStore) return {Kind::Bool, 0, 1, "sent-to-store flag"};
    if (i == kGnorpars) return {Kind::Int, 0, INT_MAX, "GNORPARS"};
    if (i >= kEarnings && i < kPassFlag) return {Kind::Int, 0, INT_MAX, "M_ARRAY_SCORE"};
    if (i == kSostAjast) return {Kind::Int, INT_MIN, INT_MAX, "SOST_AJAST"};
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
        const int used = slot.min > 0 ? slot.min : 0;
        report(i, slot.field, present ? "holds " + describe(found) : "is missing", std::to_string(used));
        return used;
    }
    // The runtime stores numbers as doubles: a fraction is dropped on reading, as everywhere else.
    const int value = toInt32(number);
    const int used = value < slot.min ? slot.min : (value > slot.max ? slot.max : value);
    if (used != value || (found.isDouble() && !std::isfinite(number))) {
        report(i, slot.field, "holds " + describe(found), std::to_string(used));
    }
    return used;
}

} // namespace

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
        count = value < 0 ? 0 : (value > available ? available : value);
        if (count != value) {
            report(kFriendCount, "friend count", "holds " + describe(found) + " with " + std::to_string(available) +
                                                     " entries after it",
                   std::to_string(count));
        }
    } else if (present) {
        report(kFriendCount, "friend count", "holds " + describe(found), "0");
    }
    out.emplace_back(count);
    for (std::size_t i = kFriends; i < stored.size(); ++i) out.push_back(stored[i]);
    return out;
}

std::string describe(const platform::Value& v)
{
    if (v.isNull()) return "null";
    if (v.isInt()) return std::to_string(v.asInt());
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isDouble()) {
        std::ostringstream s;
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

nlohmann::ordered_json toJson(const platform::Value& v)
{
    if (v.isInt()) return v.asInt();
    if (v.isBool()) return v.asBool();
    if (v.isDouble()) return v.asDouble();
    if (v.isString()) return v.asString();
    if (v.isArray()) {
        auto out = nlohmann::ordered_json::array();
        for (const auto& e : v.asArray()) out.push_back(toJson(e));
        return out;
    }
    return nullptr;
}

} // namespace savearray
