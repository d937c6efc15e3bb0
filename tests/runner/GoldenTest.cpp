// Golden runs: every tests/plays/NAME.play is played in-process and its trace compared with
// NAME.expected.jsonl line by line. A run that ends with an error adds one last line
// {"exit": CODE, "error": MESSAGE}, so scripts that must fail are golden cases too.
// GNORP_UPDATE_GOLDEN=1 rewrites the expected files from the actual runs.
#include "app/runner/Runner.h"
#include "platform/testing/BuildPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gnorp {
namespace {

const std::filesystem::path kPlays = std::filesystem::path(platform::testing::sourceDir()) / "tests" / "plays";

std::vector<std::string> playNames()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kPlays, ec)) {
        if (entry.path().extension() == ".play") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A line diff ("-" expected only, "+" actual only, " " both), by longest common subsequence; falls back to
// pairing lines by position when the traces are too long for the table.
std::string diff(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::ostringstream out;
    const std::size_t n = a.size(), m = b.size();
    if (n * m > 4'000'000) {
        for (std::size_t i = 0; i < std::max(n, m); ++i) {
            if (i < n && i < m && a[i] == b[i]) continue;
            if (i < n) out << "-" << i + 1 << ": " << a[i] << '\n';
            if (i < m) out << "+" << i + 1 << ": " << b[i] << '\n';
        }
        return out.str();
    }
    std::vector<std::vector<unsigned>> lcs(n + 1, std::vector<unsigned>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
        }
    }
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            // Keep context short: only the line right before a change.
            bool nextDiffers = (i + 1 < n || j + 1 < m) && (i + 1 >= n || j + 1 >= m || a[i + 1] != b[j + 1]);
            if (nextDiffers) out << "  " << i + 1 << ": " << a[i] << '\n';
            ++i, ++j;
        } else if (i < n && (j >= m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            out << "- " << i + 1 << ": " << a[i] << '\n';
            ++i;
        } else {
            out << "+ " << j + 1 << ": " << b[j] << '\n';
            ++j;
        }
    }
    return out.str();
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, TraceMatchesTheExpectedOne)
{
    const std::string name = GetParam();
    const auto scriptFile = kPlays / (name + ".play");
    const auto expectedFile = kPlays / (name + ".expected.jsonl");

    std::ostringstream trace, errors;
    int code = kExitOk;
    try {
        Script script = parseScript(readFile(scriptFile), name + ".play");
        script.folder = kPlays;
        code = play(script, scriptOptions(script), trace, errors);
    } catch (const ScriptError& e) {
        code = kExitScriptError;
        errors << e.what() << '\n';
    }
    std::string actual = trace.str();
    if (code != kExitOk) {
        std::string message = errors.str();
        while (!message.empty() && message.back() == '\n') message.pop_back();
        actual += nlohmann::ordered_json{{"exit", code}, {"error", message}}.dump() + "\n";
    }

    const char* update = std::getenv("GNORP_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(expectedFile, std::ios::binary | std::ios::trunc) << actual;
        std::cout << "rewrote " << expectedFile.string() << '\n';
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(expectedFile))
        << expectedFile.string() << " is missing; run with GNORP_UPDATE_GOLDEN=1 to create it. Actual trace:\n"
        << actual;
    const auto expectedLines = splitLines(readFile(expectedFile));
    const auto actualLines = splitLines(actual);
    EXPECT_TRUE(expectedLines == actualLines)
        << name << ".play: the trace differs from " << name << ".expected.jsonl (- expected, + actual):\n"
        << diff(expectedLines, actualLines)
        << "If the change is intended, rerun with GNORP_UPDATE_GOLDEN=1 and review the diff.\n";
}

std::string testName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string s = info.param;
    for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return s;
}

INSTANTIATE_TEST_SUITE_P(Plays, Golden, ::testing::ValuesIn(playNames()), testName);

// A wrong path or an emptied folder must not pass as "no golden run differs".
TEST(GoldenPlays, TheFolderHoldsRuns)
{
    EXPECT_GE(playNames().size(), 10u) << "no golden runs found in " << kPlays.string();
}

// The whole chain: every win is followed by its save and a state line, in the order a player goes (1-40,
// 41, 42, 40 again), each scored and saved with that score; the stores the reload runs start from are
// exactly what the chain saved at that win, so a change to a level that rewrites the chain also shows here
// until the stores are made again (scripts/compose_chain_play.py).
TEST(ChainPlay, EveryWinIsScoredAndSavedAndTheReloadStoresAreItsSaves)
{
    const auto lines = splitLines(readFile(kPlays / "chain_full.expected.jsonl"));
    struct Won {
        int position;
        int score;
        nlohmann::json save;
    };
    std::vector<Won> wins;
    bool sawWin = false;
    nlohmann::json save;
    for (const auto& text : lines) {
        const auto line = nlohmann::json::parse(text);
        if (line.value("ev", "") == "Win") {
            ASSERT_FALSE(sawWin) << "two wins without a state line between them: " << text;
            sawWin = true;
            save = nullptr;
        } else if (sawWin && line.contains("save")) {
            save = line["save"];
        } else if (sawWin && line.contains("state")) {
            ASSERT_FALSE(save.is_null()) << "a win without its save before " << text.substr(0, 80);
            const int position = line["state"]["CURRENT_LEVEL"].get<int>();
            wins.push_back({position, line["state"]["HI_SCORES"][static_cast<std::size_t>(position - 1)].get<int>(),
                            save});
            sawWin = false;
        }
    }
    std::vector<int> order, expected;
    for (int p = 1; p <= 42; ++p) expected.push_back(p);
    expected.push_back(40);
    for (const auto& w : wins) {
        order.push_back(w.position);
        EXPECT_GT(w.score, 0) << "position " << w.position;
        EXPECT_EQ(w.save[static_cast<std::size_t>(2 + w.position)].get<int>(), w.score) << "position " << w.position;
    }
    ASSERT_EQ(order, expected);
    // The ten keys (indices 45-54) are found by the first win at 40, and 42 was opened by 1000 held.
    for (std::size_t k = 45; k <= 54; ++k) EXPECT_EQ(wins[39].save[k].get<int>(), 1) << "key index " << k;
    EXPECT_EQ(wins[41].save[57].get<int>(), 1000);

    for (const auto& [folder, position] : std::vector<std::pair<std::string, int>>{{"chain_after_p20", 20},
                                                                                {"chain_after_p40", 40}}) {
        const auto stored = nlohmann::json::parse(readFile(kPlays / "stores" / folder / "pelk8.json"));
        EXPECT_EQ(stored["data"]["info"], wins[static_cast<std::size_t>(position - 1)].save)
            << folder << " is not what the chain saved at its win at position " << position;
    }
}

} // namespace
} // namespace gnorp
