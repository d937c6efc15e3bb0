/*
 * Holds the submitted scores in memory and mirrors them to one JSON file. Loading replaces the
 * list with the file's contents, while adding appends to the list and writes all of it out again.
 * A book must therefore be loaded before the first add, or that write replaces the scores of
 * earlier runs.
 */
#include "platform/backend/sdl/ScoreBook.h"

#include "platform/SafeFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>

namespace platform::sdl {

void ScoreBook::load(std::string& problem)
{
    problem.clear();
    scores_.clear();
    std::string text;
    try {
        text = files::readRegular(file_, kMaxFileBytes);
    } catch (const files::FileError& e) {
        if (e.code() == ENOENT) return;
        problem = file_.string() + ": " + e.what();
        return;
    }
    // Entries read before a bad one are dropped too: if scores[2] is malformed, the first two go
    // as well. A failed rename is ignored, so the caller still gets the original reason.
    auto fail = [&](const std::string& why) {
        problem = file_.string() + ": " + why;
        scores_.clear();
        std::error_code ec;
        std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
    };
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error yields a discarded value. The object check must come
    // before value(), which throws on anything else.
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    if (doc.value("format", "") != "gnorp-scores") return fail("field \"format\" is not \"gnorp-scores\"");
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int>() != 1) {
        return fail("field \"version\" is not 1");
    }
    if (!doc.contains("scores") || !doc["scores"].is_array()) return fail("field \"scores\" is not an array");
    const auto& list = doc["scores"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        if (!e.is_object() || !e.contains("leaderboard") || !e["leaderboard"].is_string() ||
            !e.contains("score") || !e["score"].is_number_integer()) {
            return fail("scores[" + std::to_string(i) + "] needs a string \"leaderboard\" and an int \"score\"");
        }
        scores_.push_back({e["score"].get<int>(), e["leaderboard"].get<std::string>()});
    }
}

bool ScoreBook::add(const std::vector<GameCenterController::Submitted>& scores, std::string& problem)
{
    problem.clear();
    // Appended before the write, so scores whose write failed go out with the next add that
    // succeeds.
    scores_.insert(scores_.end(), scores.begin(), scores.end());
    nlohmann::ordered_json doc = {{"format", "gnorp-scores"}, {"version", 1}, {"scores", nlohmann::json::array()}};
    for (const auto& s : scores_) doc["scores"].push_back({{"leaderboard", s.leaderboard}, {"score", s.score}});

    try {
        files::createPrivateDirectories(file_.parent_path());
        files::replaceAtomically(file_, doc.dump(1) + "\n");
    } catch (const files::FileError& e) {
        problem = file_.string() + ": " + e.what();
        return false;
    }
    return true;
}

} // namespace platform::sdl
