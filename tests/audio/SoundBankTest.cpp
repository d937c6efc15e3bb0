#include "platform/Assets.h"
#include "platform/audio/SoundBank.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace platform;
using namespace platform::audio;

namespace {

// Effects of one second each: 44100 bytes at the bank's rate; the budget holds two of them.
constexpr std::size_t kEffectBytes = 2 * kRate;
constexpr std::size_t kBudget = 2 * kEffectBytes + kEffectBytes / 2;

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream(tmp_.path() / "library.json") << R"({"format":"gnorp-assets","version":1,"languages":["en"]})";
        std::string sounds;
        for (const char* name : {"a", "b", "c", "d"}) {
            sounds += std::string(sounds.empty() ? "" : ",") + '"' + name +
                      R"(":{"kind":"effect","ms":1000,"recipe":{"type":"click","count":1,"pitch":1.0}})";
        }
        std::ofstream(tmp_.path() / "sounds.json") << R"({"format":"gnorp-assets","version":1,"sounds":{)" + sounds + "}}";
        library_ = AssetLibrary::loadDirectory(tmp_.path());
    }
    const SoundDef& sound(const char* name) { return *library_.sound(name); }

    test_files::TempDir tmp_{"bank"};
    AssetLibrary library_;
    SoundBank bank_{kRate, {}, kBudget};
};

TEST_F(SoundBankTest, PastItsBudgetTheBankLetsGoOfTheClipAskedForLeastLatelyAndMakesItAgainAlike)
{
    const auto first = bank_.get(sound("a"))->clip.samples;
    bank_.get(sound("b"));
    bank_.get(sound("a"));   // asked again: now b is the least lately asked for
    EXPECT_EQ(bank_.made(), 2u);
    bank_.get(sound("c"));
    EXPECT_EQ(bank_.made(), 3u);
    EXPECT_LE(bank_.keptBytes(), kBudget);

    bank_.get(sound("a"));   // kept
    EXPECT_EQ(bank_.made(), 3u);
    bank_.get(sound("b"));   // let go: made again, the same samples as ever
    EXPECT_EQ(bank_.made(), 4u);
    const auto again = bank_.get(sound("a"));
    EXPECT_EQ(again->clip.samples, first);
}

TEST_F(SoundBankTest, AClipSomebodyPlaysIsKeptPastTheBudgetUntilItIsDone)
{
    auto playing = bank_.get(sound("a"));
    for (const char* name : {"b", "c", "d"}) bank_.get(sound(name));
    EXPECT_EQ(bank_.get(sound("a")), playing);   // the very clip, not one made again
    EXPECT_EQ(bank_.made(), 4u);
    EXPECT_LE(bank_.keptBytes(), kBudget);

    playing.reset();
    bank_.get(sound("b"));   // the next one made lets it go
    bank_.get(sound("c"));
    const std::size_t made = bank_.made();
    bank_.get(sound("a"));
    EXPECT_EQ(bank_.made(), made + 1);
}

} // namespace
