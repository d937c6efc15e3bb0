/*
 * Checks how play-script text becomes a list of steps, and how that list is run. parseScript turns
 * text into header words and steps, each keeping the line it came from, and reports a bad line as
 * a ScriptError that starts with file and line. Repeat blocks stay in the list as marker steps,
 * and StepWalker expands them while it walks, so the tests compare both the stored list and the
 * walked order. The error cases are a table fed to a single parameterised test.
 */
#include "app/runner/Script.h"

#include <gtest/gtest.h>

namespace gnorp {
namespace {

using K = Step::Kind;

TEST(ScriptParse, ReadsEveryCommandWithItsArguments)
{
    // The text also covers layout: a trailing comment after "wait 12", and a "\r\n" ending after
    // "tap z_her". If the carriage return were kept, the path checked below would be "z_her\r".
    const Script s = parseScript("#! --seed 3 --lang fr\n"
                                 "# a comment line\n"
                                 "\n"
                                 "wait 12   # trailing comment\n"
                                 "tap z_her\r\n"
                                 "down her.vedro\n"
                                 "tap 10.5 -3\n"
                                 "up\n"
                                 "move -4 7.25\n"
                                 "move to artists.z_singer1\n"
                                 "move to 1 2\n"
                                 "deactivate\n"
                                 "activate\n"
                                 "state\n"
                                 "screenshot out/shot.png\n",
                                 "s.play");
    EXPECT_EQ(s.header, (std::vector<std::string>{"--seed", "3", "--lang", "fr"}));
    ASSERT_EQ(s.steps.size(), 12u);

    EXPECT_EQ(s.steps[0].kind, K::Wait);
    EXPECT_EQ(s.steps[0].count, 12u);
    EXPECT_EQ(s.steps[0].line, 4);

    EXPECT_EQ(s.steps[1].kind, K::Tap);
    EXPECT_FALSE(s.steps[1].target.isPoint);
    EXPECT_EQ(s.steps[1].target.path, (std::vector<std::string>{"z_her"}));

    EXPECT_EQ(s.steps[2].kind, K::Down);
    EXPECT_EQ(s.steps[2].target.path, (std::vector<std::string>{"her", "vedro"}));
    EXPECT_EQ(s.steps[2].target.text(), "her.vedro");

    // The same command takes either kind of target. Here the first word is a number, so "10.5 -3"
    // is read as a point and not as a name path, although "10.5" has a dot in it.
    EXPECT_EQ(s.steps[3].kind, K::Tap);
    EXPECT_TRUE(s.steps[3].target.isPoint);
    EXPECT_DOUBLE_EQ(s.steps[3].target.x, 10.5);
    EXPECT_DOUBLE_EQ(s.steps[3].target.y, -3);

    EXPECT_EQ(s.steps[4].kind, K::Up);
    EXPECT_EQ(s.steps[5].kind, K::Move);
    EXPECT_DOUBLE_EQ(s.steps[5].dx, -4);
    EXPECT_DOUBLE_EQ(s.steps[5].dy, 7.25);

    // "move" followed by the word "to" is a kind of its own with a target, while plain "move"
    // carries the offsets dx and dy. After "to", both a path and a point are accepted.
    EXPECT_EQ(s.steps[6].kind, K::MoveTo);
    EXPECT_EQ(s.steps[6].target.path, (std::vector<std::string>{"artists", "z_singer1"}));
    EXPECT_EQ(s.steps[7].kind, K::MoveTo);
    EXPECT_TRUE(s.steps[7].target.isPoint);

    EXPECT_EQ(s.steps[8].kind, K::Deactivate);
    EXPECT_EQ(s.steps[9].kind, K::Activate);
    EXPECT_EQ(s.steps[10].kind, K::State);
    EXPECT_EQ(s.steps[11].kind, K::Screenshot);
    EXPECT_EQ(s.steps[11].file, "out/shot.png");
    EXPECT_EQ(s.steps[11].line, 15);
}

// On any later line "#!" is an ordinary comment: it adds no header words, and it is no error
// either.
TEST(ScriptParse, HeaderOnlyCountsOnTheFirstLine)
{
    const Script s = parseScript("wait 1\n#! --seed 3\n", "s.play");
    EXPECT_TRUE(s.header.empty());
    EXPECT_EQ(s.steps.size(), 1u);
}

struct BadLine {
    const char* text;
    const char* message;   // expected after "bad.play:LINE: "
};

class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheFileLineAndProblem)
{
    // The bad line comes third, after a comment and a good line, so the line number is checked too.
    const std::string text = std::string("# header\nwait 1\n") + GetParam().text + "\n";
    // FAIL covers the case where nothing is thrown. An exception of another type is not caught
    // here, so googletest reports it as a failure too.
    try {
        parseScript(text, "bad.play");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ScriptError& e) {
        // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
        // with" test. The problem text may then stand anywhere in the message.
        EXPECT_EQ(std::string(e.what()).rfind("bad.play:3: ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                      BadLine{"wait", "expected 'wait N'"},
                      BadLine{"wait -1", "expected a tick count"},
                      BadLine{"wait 2.5", "expected a tick count"},
                      BadLine{"wait 1 2", "expected 'wait N'"},
                      BadLine{"tap", "expected 'tap T'"},
                      BadLine{"tap 10", "a point needs two coordinates"},
                      BadLine{"tap 10 y", "expected a point 'X Y'"},
                      BadLine{"tap a b c", "expected 'tap T'"},
                      BadLine{"down her..vedro", "empty name in the path"},
                      BadLine{"tap .her", "empty name in the path"},
                      BadLine{"up now", "expected 'up'"},
                      BadLine{"move 3", "expected 'move DX DY'"},
                      BadLine{"move x 3", "expected two numbers"},
                      BadLine{"move to", "expected 'move to T'"},
                      BadLine{"move 1 nan", "expected two numbers"},
                      BadLine{"state now", "expected 'state'"},
                      BadLine{"screenshot shot.bmp", "must end in .png"},
                      BadLine{"screenshot", "expected 'screenshot FILE.png'"},
                      BadLine{"repeat", "expected 'repeat N'"},
                      BadLine{"repeat -2", "expected 'repeat N'"},
                      BadLine{"repeat 2 3", "expected 'repeat N'"},
                      BadLine{"repeat 1000001", "expected 'repeat N'"},
                      BadLine{"end", "'end' without 'repeat'"},
                      BadLine{"repeat 2", "'repeat' without 'end'"},
                      BadLine{"repeat 1000000\nrepeat 100\nwait 1\nend\nend", "more than 10000000 steps"}));

// The steps in the order a walker gives them: one letter per kind, and their lines.
std::pair<std::string, std::vector<int>> walk(const Script& s)
{
    std::string kinds;
    std::vector<int> lines;
    StepWalker walker(s);
    while (const Step* step = walker.next()) {
        // Kinds without a letter become '?'. A repeat or end marker handed out by the walker, or a
        // step from a block that should be skipped, would therefore show up in the string.
        kinds += step->kind == K::Wait ? 'w' : step->kind == K::Down ? 'd' : step->kind == K::Move ? 'm' : step->kind == K::Up ? 'u' : step->kind == K::State ? 's' : '?';
        lines.push_back(step->line);
    }
    return {kinds, lines};
}

TEST(ScriptParse, RepeatBlocksRunInPlaceKeepingTheirLineNumbers)
{
    const Script s = parseScript("wait 1\n"
                                 "repeat 2\n"
                                 "  down rot\n"
                                 "  repeat 3   # nested\n"
                                 "    move 0 20\n"
                                 "  end\n"
                                 "  up\n"
                                 "end\n"
                                 "repeat 0\n"
                                 "  tap never\n"
                                 "end\n"
                                 "repeat 1\n"
                                 "end\n"
                                 "state\n",
                                 "s.play");
    const auto [kinds, lines] = walk(s);
    // The outer block gives "dmmmu" twice, between the wait and the state: 1 + 2 * 5 + 1 = 12
    // steps, which matches the 12 line numbers. The "repeat 0" block and the empty "repeat 1"
    // block add nothing.
    EXPECT_EQ(kinds, "wdmmmudmmmus");
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 5, 5, 7, 3, 5, 5, 5, 7, 14}));
    // The nine are wait, two repeats, down, move, up, two ends and state. The markers count as
    // stored steps even though the walker does not return them.
    EXPECT_EQ(s.steps.size(), 9u) << "each line once; blocks that run nothing are left out";
}

// A script's memory is its size and its work the steps it runs: ten million moves from five lines are five
// steps, and ten thousand blocks of a million passes over nothing are none.
TEST(ScriptParse, RepeatsAreNotWrittenOutAndEmptyBlocksCostNothing)
{
    // 1000000 * 10 is exactly the limit of 10000000 steps, so this also shows that the limit
    // itself is still accepted.
    const Script big = parseScript("repeat 1000000\nrepeat 10\nmove 0 1\nend\nend\n", "big.play");
    EXPECT_EQ(big.steps.size(), 5u);
    StepWalker walker(big);
    std::uint64_t moves = 0;
    while (const Step* step = walker.next()) moves += step->kind == K::Move;
    EXPECT_EQ(moves, 10000000u);

    std::string empty;
    // Each block asks for 1000000 * 1000000 passes. The step limit must not refuse it, as no step
    // would run, and a walker that looped over the empty passes would not finish in any useful
    // time.
    for (int i = 0; i < 10000; ++i) empty += "repeat 1000000\nrepeat 1000000\n# nothing\nend\nend\n";
    const Script none = parseScript(empty + "state\n", "empty.play");
    ASSERT_EQ(none.steps.size(), 1u);
    StepWalker over(none);
    // The pointers are compared, not the contents: the walker returns the address of a step inside
    // the script's own list. A script must therefore outlive its walker and every step taken from
    // it.
    EXPECT_EQ(over.next(), &none.steps[0]);
    EXPECT_EQ(over.next(), nullptr);
}

TEST(ScriptLoad, MissingFileIsAScriptError)
{
    EXPECT_THROW(loadScript("/nonexistent/dir/x.play"), ScriptError);
}

} // namespace
} // namespace gnorp
