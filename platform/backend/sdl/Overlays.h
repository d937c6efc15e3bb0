#pragma once
// The device extensions made visible: the ad banner strip, the full-screen interstitial with its close
// button and the leaderboard panel. Laid out in stage units and drawn over the stage.
#include "platform/DisplayObject.h"
#include "platform/Extensions.h"

#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace platform::sdl {

struct Overlays {
    bool banner = false;
    Rect bannerRect;
    std::string bannerUnit;
    bool interstitial = false;
    bool leaderboard = false;
    std::vector<GameCenterController::Submitted> scores;   // while the leaderboard shows: every score, oldest first

    enum class Hit { None, Interstitial, InterstitialClose, Leaderboard, LeaderboardClose };

    static Rect interstitialCloseRect();
    static Rect leaderboardCloseRect();

    // What the runtime's extension state shows now; `scores` are the stored ones plus this run's.
    static Overlays from(Runtime& runtime, const std::vector<GameCenterController::Submitted>& scores);

    // The topmost overlay part under a stage point. A shown interstitial or leaderboard covers the whole
    // stage, so nothing reaches the game while it is up. The banner takes no presses: it is drawn as a frame
    // over the stage, and whatever of the game lies under it stays visible and playable.
    Hit hit(double x, double y) const;

    // The leaderboard's lines, best scores first: "  1.  1234   board".
    std::vector<std::string> leaderboardLines(std::size_t max = 12) const;
};

} // namespace platform::sdl
