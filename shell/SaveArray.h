#pragma once
// The save array's layout, and the check that a stored array passes before start-up reads it. The stored
// array comes from a file on the device and is outside input: a value the game never writes (an opened
// position of 77, a language of -3, a friend count past the array's end, a string where a number belongs)
// is brought to the nearest value the game can run with, and each repair is written to the trace.
#include "platform/SharedObject.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace savearray {

inline constexpr int kOpenedLevels = 0;
inline constexpr int kHints = 1;
inline constexpr int kAdsAllowed = 2;
inline constexpr int kScores = 3;         // 42 entries, one per play position
inline constexpr int kKeys = 45;          // 10 entries, 0 or 1
inline constexpr int kLanguage = 55;
inline constexpr int kSentToStore = 56;
inline constexpr int kGnorpars = 57;
inline constexpr int kEarnings = 58;      // 4 entries, one per mini-game
inline constexpr int kPassFlag = 62;      // read by nothing, written back as it was read
inline constexpr int kSostAjast = 63;
inline constexpr int kGooglePokaz = 64;
inline constexpr int kFriendCount = 65;
inline constexpr int kFriends = 66;

// The highest score a win can give; clamping to it also keeps the total of 42 scores inside an int.
inline constexpr int kMaxScore = 9999;

// A copy of `stored` in which indexes 0-61, 63, 64 and 65 hold values of their type inside the ranges the
// game keeps (an absent or wrong-typed entry reads as 0 or false), index 65 is a friend count that the array
// really holds, and the friend entries follow it exactly as stored. Index 62 and every entry past the friends
// are copied untouched. Each repair traces {"trace": "save array: ..."} naming the index, the field and the
// value found.
platform::Value::Array checked(const platform::Value::Array& stored);

// A stored value in the words of a trace message ("true", "\"x\"", "[1,2]").
std::string describe(const platform::Value& v);
// A stored value as JSON, for the {"save": [...]} trace line.
nlohmann::ordered_json toJson(const platform::Value& v);

} // namespace savearray
