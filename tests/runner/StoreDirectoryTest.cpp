// Where the window saves: the base directory rules followed exactly, and a run with no home says so.
#include "app/runner/Exit.h"
#include "app/runner/StoreDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace gnorp {
namespace {

EnvLookup env(std::map<std::string, std::string> vars)
{
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(StoreDirectory, FollowsTheBaseDirectoryRules)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> vars;
        std::optional<std::string> account;
        std::string dir;
        std::string origin;
        bool noted;
    };
    // The rows follow the order of precedence: GNORP_STORE, XDG_DATA_HOME, HOME, then the
    // account's home. GNORP_STORE is taken as written, even when relative and with no "gnorp"
    // added. The others must be absolute, and a relative or empty value falls through to the next
    // source.
    const std::vector<Case> cases{
        {"own variable first", {{"GNORP_STORE", "saves"}, {"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/acct", "saves", "GNORP_STORE", false},
        {"absolute XDG_DATA_HOME", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/acct", "/data/gnorp", "XDG_DATA_HOME", false},
        {"relative XDG_DATA_HOME is ignored", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}}, "/acct", "/home/p/.local/share/gnorp", "the default store", false},
        {"empty XDG_DATA_HOME is ignored", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/acct", "/home/p/.local/share/gnorp", "the default store", false},
        {"no HOME: the account's home, said", {}, "/acct", "/acct/.local/share/gnorp", "the default store", true},
        {"relative HOME: the account's home, said", {{"HOME", "p"}}, "/acct", "/acct/.local/share/gnorp", "the default store", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StoreChoice choice = playerStoreDirectory(env(c.vars), c.account);
        EXPECT_EQ(choice.dir, c.dir);
        EXPECT_EQ(choice.origin, c.origin);
        // A note is expected just when the account's home replaces HOME, and it must name the
        // directory chosen.
        EXPECT_EQ(!choice.note.empty(), c.noted) << choice.note;
        if (c.noted) {
            EXPECT_THAT(choice.note, ::testing::HasSubstr(c.dir));
        }
    }
}

TEST(StoreDirectory, NoHomeAtAllIsAnErrorThatSaysWhatToDo)
{
    // HOME is set but empty, and the account's home is in turn unknown, empty and relative. None
    // of these is an absolute path, so each must end in a RunError.
    for (const std::optional<std::string>& account : {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"rel"}}) {
        try {
            playerStoreDirectory(env({{"HOME", ""}}), account);
            ADD_FAILURE() << "a directory was chosen";
        } catch (const RunError& e) {
            EXPECT_EQ(e.exitCode, kExitFailure);
            EXPECT_THAT(e.what(), ::testing::HasSubstr("--store DIR"));
        }
    }
}

} // namespace
} // namespace gnorp
