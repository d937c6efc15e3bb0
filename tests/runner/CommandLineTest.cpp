/*
 * Checks how a list of arguments becomes a command, a script name and a set of options, and how a
 * script's own header line supplies options as well. The command line keeps its raw option
 * arguments so that they can be applied a second time, on top of what the header gave. That
 * layering is why an option nobody gave has to stay distinguishable from one given with its
 * default value. The same kind of mistake surfaces as a UsageError from the command line, but as a
 * ScriptError naming file and line from a header.
 */
#include "app/runner/Options.h"
#include "app/runner/Play.h"

#include <gtest/gtest.h>

namespace gnorp {
namespace {

// Given device facts are kept even when they equal the scripted defaults, so the window's `--lang en` under
// LANG=fr_FR gives English.
TEST(CommandLine, DeviceFactsGivenAsTheDefaultsAreKept)
{
    const Options given = parseOptions({"--lang", "en", "--screen-width", "1024"});
    EXPECT_EQ(given.lang, "en");
    EXPECT_EQ(given.screenWidth, 1024);
}

TEST(CommandLine, PlayWithEveryOption)
{
    // Mixes both spellings of a value on purpose: "--seed=42" stays one argument while "--lang
    // zh-TW" is two. With two bare flags, nine separated pairs counting the repeated --installed,
    // and a single joined argument, the kept list comes to 2 + 18 + 1 = 23.
    const CommandLine cl = parseCommandLine({"play", "run.play", "--store", "/tmp/s", "--seed=42", "--lang", "zh-TW",
                                             "--screen-width", "2048", "--os", "Android 9", "--position", "7",
                                             "--trace", "out.jsonl", "--max-frames", "500", "--installed", "qvxr://",
                                             "--installed", "abc://", "--demo", "--store-from", "saved", "--show-zones"});
    EXPECT_EQ(cl.command, Command::Play);
    EXPECT_EQ(cl.script, "run.play");
    const Options& o = cl.options;
    EXPECT_EQ(o.store, std::filesystem::path("/tmp/s"));
    EXPECT_EQ(o.storeFrom, std::filesystem::path("saved"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.lang, "zh-TW");
    EXPECT_EQ(o.screenWidth, 2048);
    EXPECT_EQ(o.os, "Android 9");
    EXPECT_EQ(o.position, 7);
    EXPECT_EQ(o.trace, std::filesystem::path("out.jsonl"));
    EXPECT_EQ(o.maxFrames, 500u);
    EXPECT_EQ(o.installed, (std::set<std::string>{"qvxr://", "abc://"}));
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.showZones);
    // Everything but the command and the script is kept for re-applying over a script's header.
    EXPECT_EQ(cl.optionArgs.size(), 23u);
}

TEST(CommandLine, DefaultsAndCommands)
{
    const CommandLine desktop = parseCommandLine({});
    EXPECT_EQ(desktop.command, Command::Desktop);
    EXPECT_FALSE(desktop.options.seed);
    EXPECT_FALSE(desktop.options.showZones);
    // The store is optional, so this asserts that none was named, not that its path is empty.
    EXPECT_FALSE(desktop.options.store);
    // Unset device facts: "en" and 1024 in scripted runs, the machine's in the window.
    EXPECT_FALSE(desktop.options.lang);
    EXPECT_FALSE(desktop.options.screenWidth);

    EXPECT_EQ(parseCommandLine({"--lang", "de"}).command, Command::Desktop);
    EXPECT_EQ(parseCommandLine({"--help"}).command, Command::Help);
    // Help wins even when a complete play command precedes it.
    EXPECT_EQ(parseCommandLine({"play", "x", "-h"}).command, Command::Help);
    EXPECT_EQ(parseCommandLine({"help"}).command, Command::Help);
    // Options may come before the command.
    const CommandLine early = parseCommandLine({"--seed", "9", "play", "x.play"});
    EXPECT_EQ(early.command, Command::Play);
    EXPECT_EQ(early.options.seed, 9u);
}

TEST(CommandLine, RejectsWhatItCannotRun)
{
    // Besides unknown words and missing values, these pin the edges: numbers are plain digits, so
    // "1e3" fails, width and position start at 1, an empty value counts as missing in either
    // spelling, and a flag takes no value.
    const std::vector<std::vector<std::string>> bad = {
        {"fly"},
        {"play"},
        {"play", "a.play", "b.play"},
        {"play", "a.play", "--seed"},
        {"play", "a.play", "--seed", "-1"},
        {"play", "a.play", "--seed", "x"},
        {"play", "a.play", "--screen-width", "0"},
        {"play", "a.play", "--position", "0"},
        {"play", "a.play", "--max-frames", "1e3"},
        {"play", "a.play", "--lang", ""},
        {"play", "a.play", "--store="},
        {"play", "a.play", "--colour", "red"},
        {"play", "a.play", "-x"},
        {"play", "a.play", "--demo=yes"},
        {"play", "a.play", "--show-zones=1"},
        {"help", "me"},
    };
    for (const auto& args : bad) {
        std::string joined;
        // All cases share one assertion, so the joined arguments tell which one failed.
        for (const auto& a : args) joined += a + " ";
        EXPECT_THROW(parseCommandLine(args), UsageError) << joined;
    }
}

TEST(CommandLine, ScriptHeaderGivesDefaultsTheCommandLineOverrides)
{
    const Script script = parseScript("#! --seed 3 --lang fr --installed a://\nwait 1\n", "h.play");
    const Options fromHeader = scriptOptions(script);
    EXPECT_EQ(fromHeader.seed, 3u);
    EXPECT_EQ(fromHeader.lang, "fr");

    // Single values are replaced and the untouched seed stays 3, while --installed accumulates
    // across both sources.
    const Options merged = scriptOptions(script, {"--lang", "en", "--installed", "b://"});
    EXPECT_EQ(merged.seed, 3u);
    EXPECT_EQ(merged.lang, "en");   // even the default value wins when given explicitly
    EXPECT_EQ(merged.installed, (std::set<std::string>{"a://", "b://"}));
}

TEST(CommandLine, BadScriptHeaderIsAScriptErrorOnLineOne)
{
    for (const char* text : {"#! --seed x\n", "#! --trace t.jsonl\n", "#! stray\n"}) {
        // Parsing stays outside the try block: the header's options are only checked by
        // scriptOptions, and an error thrown here would fail the test.
        const Script script = parseScript(text, "h.play");
        try {
            scriptOptions(script);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ScriptError& e) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test.
            EXPECT_EQ(std::string(e.what()).rfind("h.play:1: ", 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace gnorp
