#include "platform/backend/sdl/ScoreBook.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform::sdl {

void ScoreBook::load(std::string& problem)
{
    problem.clear();
    scores_.clear();
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto fail = [&](const std::string& why) {
        problem = file_.string() + ": " + why;
        scores_.clear();
        std::error_code ec;
        std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
    };
    const auto doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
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
    scores_.insert(scores_.end(), scores.begin(), scores.end());
    nlohmann::ordered_json doc = {{"format", "gnorp-scores"}, {"version", 1}, {"scores", nlohmann::json::array()}};
    for (const auto& s : scores_) doc["scores"].push_back({{"leaderboard", s.leaderboard}, {"score", s.score}});

    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path tmp = file_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(1) << '\n';
        out.close();
        if (!out) {
            problem = tmp.string() + ": cannot write";
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        problem = file_.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace platform::sdl
