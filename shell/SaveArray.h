#pragma once
// The save array: its layout, the codec that reads a stored array into the game's fields and writes the
// fields back, and the check that a stored array passes before it is read. The stored array comes from a
// file on the device and is outside input: a value the game never writes (an opened position of 77, a
// language of -3, a friend count past the array's end, a string where a number belongs) is brought to the
// nearest value the game can run with, and each repair is written to the trace.
#include "core/PhisicConstants.h"
#include "platform/SharedObject.h"

#include <string>

namespace savearray {

// The layout follows the tables it holds; the indexes are fixed by the files players have saved.
inline constexpr int kOpenedLevels = 0;
inline constexpr int kHints = 1;
inline constexpr int kAdsAllowed = 2;
inline constexpr int kScores = 3;         // one entry per play position
inline constexpr int kKeys = kScores + PhisicConstants::POSITION_COUNT;   // one entry per key, 0 or 1
inline constexpr int kLanguage = kKeys + PhisicConstants::KEY_COUNT;
inline constexpr int kSentToStore = kLanguage + 1;
inline constexpr int kGnorpars = kSentToStore + 1;
inline constexpr int kEarnings = kGnorpars + 1;                           // one entry per mini-game
inline constexpr int kPassFlag = kEarnings + PhisicConstants::MINIGAME_COUNT;   // read by nothing, written back as it was read
inline constexpr int kSostAjast = kPassFlag + 1;
inline constexpr int kGooglePokaz = kSostAjast + 1;
inline constexpr int kFriendCount = kGooglePokaz + 1;
inline constexpr int kFriends = kFriendCount + 1;
static_assert(kLanguage == 55 && kFriends == 66, "the save array's indexes are those of the saved files");

// Reads a stored array into the game's fields at start-up and writes the fields back at every save. The
// caller keeps the array itself (it is stored whole); the codec keeps the one entry it must write back as
// it was read.
class Codec {
public:
    // Start-up with a stored array: the fields from its checked copy. Returns the array to keep: the stored
    // one cut to the friend bound, with the sent-to-store flag as checked, and the entries the game does not
    // own (index 62, everything past the friend list) untouched.
    platform::Value::Array read(const platform::Value::Array& stored);
    // A first run: the language from the device's, every other field at its first-run value. Returns the
    // first-run array (not yet saved).
    platform::Value::Array readFirstRun(const std::string& deviceLanguage);
    // Every field into its index of `info`, which grows to hold the friend list; entries past it are kept.
    void write(platform::Value::Array& info) const;

private:
    // The fields both kinds of start read from an array already checked.
    void readFields(const platform::Value::Array& checked);
    platform::Value passFlag_ = true;
};

// The longest friend list kept. A stored array is cut after the friend entries that fit (kFriends +
// kMaxFriends entries): a store of millions of entries would otherwise be carried through every start, save
// and trace line.
inline constexpr int kMaxFriends = 1000;

// The highest score a win can give; clamping to it also keeps the total of 42 scores inside an int.
inline constexpr int kMaxScore = 9999;

// A copy of `stored` in which indexes 0-61, 63, 64 and 65 hold values of their type inside the ranges the
// game keeps (an absent or wrong-typed entry reads as 0 or false), index 65 is a friend count that the array
// really holds, and the friend entries follow it exactly as stored. Index 62 and every entry past the friends
// are copied untouched. Each repair traces {"trace": "save array: ..."} naming the index, the field and the
// value found.
platform::Value::Array checked(const platform::Value::Array& stored);

// The stored array cut to kFriends + kMaxFriends entries; what is dropped is traced as
// {"trace": "save array: ... entries dropped ..."}.
platform::Value::Array bounded(const platform::Value::Array& stored);

// A stored value in the words of a trace message ("true", "\"x\"", "[1,2]").
std::string describe(const platform::Value& v);

} // namespace savearray
