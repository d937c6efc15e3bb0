#pragma once
// The desktop's Game Center: every score the game submits, kept in the store directory across runs so the
// leaderboard panel has something to list. File format:
//   {"format":"gnorp-scores","version":1,"scores":[{"leaderboard":"NAME","score":123}, ...]}
#include "platform/Extensions.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::sdl {

class ScoreBook {
public:
    static constexpr const char* kFileName = "scores.json";
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    explicit ScoreBook(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the file. A missing file is an empty book; a malformed one is left on disk untouched (renamed
    // NAME.corrupt so it is not overwritten) and reported in `problem`, as is one that cannot be read (a FIFO,
    // a directory, a file above kMaxFileBytes), which stays where it is.
    void load(std::string& problem);
    // Adds the scores and rewrites the file (temporary file, then rename; nothing planted at either path is
    // written through). Returns false with a message
    // naming the file when it cannot be written; the scores stay in memory either way.
    bool add(const std::vector<GameCenterController::Submitted>& scores, std::string& problem);

    const std::vector<GameCenterController::Submitted>& scores() const { return scores_; }

private:
    std::filesystem::path file_;
    std::vector<GameCenterController::Submitted> scores_;
};

} // namespace platform::sdl
