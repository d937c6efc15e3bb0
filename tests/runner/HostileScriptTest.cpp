// Scripts written to break the runner: runs without end, files that are no scripts, text that hides what it
// is, numbers out of range, and targets that only a path by place can reach.
#include "app/runner/Runner.h"

#include "platform/Document.h"
#include "platform/MovieClip.h"
#include "platform/Stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace gnorp {
namespace {

using platform::Placement;
using platform::SymbolDef;
using ::testing::HasSubstr;

class HostileScript : public ::testing::Test {
protected:
    void SetUp() override { saved_ = platform::documentHooks(); }
    void TearDown() override { platform::documentHooks() = saved_; }

    // A document whose set-up may stop the frames (frame rate 0).
    void document(double frameRate)
    {
        platform::documentHooks() = {};
        platform::documentHooks().createDocument = [frameRate] {
            platform::Runtime::get().stage().frameRate = frameRate;
            return std::make_shared<platform::MovieClip>();
        };
    }

    // Runs the script, failing the test (and ending the program, which cannot stop the run) when it does not
    // end within a minute.
    int run(const std::string& text, Options options = {})
    {
        trace_.str({});
        errors_.str({});
        auto running = std::async(std::launch::async, [&] {
            return play(parseScript(text, "p.play"), options, trace_, errors_);
        });
        if (running.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "the run did not end: " << text;
            std::fflush(nullptr);
            std::_Exit(1);
        }
        return running.get();
    }

    std::string errors() const { return errors_.str(); }

    std::ostringstream trace_, errors_;

private:
    platform::DocumentHooks saved_;
};

// The frame limit holds while the frames are stopped, and a run without --max-frames has one too.
TEST_F(HostileScript, FrameLimitsHoldWithoutTicksAndWithoutAnOption)
{
    document(0);
    Options limited;
    limited.maxFrames = 5;
    EXPECT_EQ(run("wait 5\n", limited), kExitOk) << errors();
    EXPECT_EQ(run("wait 3\nwait 3\n", limited), kExitScriptError);
    EXPECT_EQ(errors(), "p.play:2: --max-frames 5 exceeded\n");

    EXPECT_EQ(run("deactivate\nwait 18446744073709551615\n"), kExitScriptError);
    EXPECT_THAT(errors(), HasSubstr("p.play:2: the default frame limit of " + std::to_string(kDefaultMaxFrames)));

    // A script raises the limit in its header.
    Options raised = scriptOptions(parseScript("#! --max-frames 1000001\nwait 1000001\n", "p.play"));
    EXPECT_EQ(run("wait 1000001\n", raised), kExitOk) << errors();
}

// Only a regular text file is a script.
TEST(HostileScriptFile, DirectoriesDevicesFifosAndBinaryFilesAreRefused)
{
    char tmpl[] = "/tmp/gnorp-scripts-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl;
    const auto fifo = dir / "fifo.play";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto binary = dir / "binary.play";
    std::ofstream(binary, std::ios::binary) << std::string("wait 1\ntap z_her\nwa\0it 2\n", 25);

    const std::vector<std::pair<std::filesystem::path, std::string>> cases{
        {dir, "is a directory"},
        {"/dev/urandom", "is a device"},
        {fifo, "is a FIFO"},
        {binary, "binary.play:3: not a text script (a NUL byte)"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file.string());
        auto loading = std::async(std::launch::async, [&] { return loadScript(file); });
        if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "loading did not end";
            std::fflush(nullptr);
            std::_Exit(1);
        }
        try {
            loading.get();
            ADD_FAILURE() << "read as a script";
        } catch (const ScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
    std::filesystem::remove_all(dir);
}

// What a message quotes of the script shows every byte that matters and stays short.
TEST(HostileScriptText, MessagesShowHiddenBytesAndCutLongLines)
{
    const std::string longName(10u << 20, 'x');
    const std::vector<std::pair<std::string, std::string>> cases{
        {std::string("ta\0p z", 6), "unknown command 'ta\\x00p'"},
        {"\xEF\xBB\xBFtap z_her", "unknown command '\\uFEFFtap'"},
        {"tap z\xC2\xA0her", "'z\\u00A0her'"},
        {"jump\x1B[2J", "unknown command 'jump\\x1B[2J'"},
        {"jump\x7F", "unknown command 'jump\\x7F'"},
        {"jump\xFF\xFE", "unknown command 'jump\\xFF\\xFE'"},
        // Overlong forms, an encoded surrogate, a value past U+10FFFF and an F5 lead are not UTF-8.
        {"jump\xC0\xAF", "unknown command 'jump\\xC0\\xAF'"},
        {"jump\xE0\x80\xAF", "unknown command 'jump\\xE0\\x80\\xAF'"},
        {"jump\xF0\x80\x80\xAF", "unknown command 'jump\\xF0\\x80\\x80\\xAF'"},
        {"jump\xED\xA0\x80", "unknown command 'jump\\xED\\xA0\\x80'"},
        {"jump\xF4\x90\x80\x80", "unknown command 'jump\\xF4\\x90\\x80\\x80'"},
        {"jump\xF5\x80\x80\x80", "unknown command 'jump\\xF5\\x80\\x80\\x80'"},
        {"jump\xF4\x8F\xBF\xBF", "unknown command 'jump\xF4\x8F\xBF\xBF'"},
        // Lines ended by CR alone read as one line: the message shows where the line ends were.
        {"wait 2\rtap z_her\rwait 3", "a carriage return inside the line 'wait 2\\x0Dtap z_her\\x0Dwait 3'"},
        {"w\xE2\x80\x8B" "ait 3", "unknown command 'w\\u200Bait'"},
        {"wait " + longName, "wait: expected a tick count, got '" + std::string(60, 'x') + "... (10485760 bytes)'"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(shown(line));
        std::string what;
        try {
            // The BOM case is the first line of a file; the others come after a good line.
            const Script s = parseScript(line.rfind("\xEF\xBB\xBF", 0) == 0 ? line + "\n" : "wait 1\n" + line + "\n", "p.play");
            if (!s.steps.empty() && s.steps.back().kind == Step::Kind::Tap) {
                // A target that parses is quoted when it matches nothing.
                platform::Runtime::reset();
                resolveTarget(s.steps.back().target, platform::Runtime::get());
            }
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            what = e.what();
        }
        EXPECT_THAT(what, HasSubstr(message));
        EXPECT_LT(what.size(), 200u);
        EXPECT_EQ(what.find('\0'), std::string::npos);
        for (const char c : what) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << "raw control byte in " << shown(what);
    }
}

TEST(HostileScriptText, NumbersOutOfRangeAreNamedAsSuch)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tap 1e400 5", "the number 1e400 is out of range"},
        {"tap 5 -1e400", "the number -1e400 is out of range"},
        {"move 1e999 0", "the number 1e999 is out of range"},
        {"move to 0 inf", "the number inf is out of range"},
        {"wait 99999999999999999999999", "the tick count 99999999999999999999999 is out of range"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            parseScript(line + "\n", "p.play");
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
    }
}

SymbolDef symbol(std::string name, platform::Rect rect, std::vector<Placement> children = {})
{
    SymbolDef d;
    d.name = std::move(name);
    d.look.drawn = !rect.empty();
    d.look.rect = rect;
    d.mouseEnabled = !rect.empty();
    d.placements = std::move(children);
    return d;
}

Placement place(std::string name, std::string symbol, double x)
{
    Placement p;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.x = x;
    return p;
}

// An ambiguous target lists the objects it matches; each listed path, written as it stands in a script,
// presses exactly that object: unnamed objects and same-named siblings are given by their place.
TEST_F(HostileScript, EveryPathAnAmbiguousTargetSuggestsCanBeWritten)
{
    platform::documentHooks() = {};
    platform::documentHooks().createDocument = [] {
        platform::AssetLibrary lib;
        lib.addSymbol(symbol("h_doc", {}, {place("", "h_panel", 0), place("", "h_panel", 300), place("", "h_twins", 600)}));
        lib.addSymbol(symbol("h_panel", {}, {place("hint", "h_button", 10)}));
        lib.addSymbol(symbol("h_twins", {}, {place("hint", "h_button", 10), place("hint", "h_button", 100)}));
        lib.addSymbol(symbol("h_button", {0, 0, 50, 50}));
        platform::Runtime::get().mutableAssets() = std::move(lib);
        return platform::createClip("h_doc");
    };
    ASSERT_EQ(run("tap hint\n"), kExitScriptError);
    std::smatch found;
    const std::string message = errors();
    ASSERT_TRUE(std::regex_search(message, found, std::regex("matches 4 objects: (.*)\n"))) << message;
    std::vector<std::string> paths;
    std::istringstream list(found[1].str());
    for (std::string p; std::getline(list, p, ',');) paths.push_back(p.substr(p.find_first_not_of(' ')));
    ASSERT_EQ(paths.size(), 4u) << message;
    std::set<std::string> pressed;
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(run("tap " + path + "\n"), kExitOk) << errors();
        const std::string trace = trace_.str();
        const auto at = trace.find("\"x\":");
        ASSERT_NE(at, std::string::npos);
        pressed.insert(trace.substr(at, 12));
    }
    EXPECT_EQ(pressed.size(), 4u) << "each path presses its own object";
}

} // namespace
} // namespace gnorp
