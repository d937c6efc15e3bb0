#pragma once
// The device extensions made visible: the ad banner strip, the full-screen interstitial with its close
// button, the leaderboard panel and the panel of a link the game opened. Laid out in stage units and drawn
// over the stage.
#include "platform/DisplayObject.h"
#include "platform/Extensions.h"

#include <memory>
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
    std::string player = "You";   // the name the leaderboard lists the player's totals under
    std::string link;             // the page a link the game opened leads to, while its panel shows

    // The asset library's stand-in cards for what the device would show (`ad_banner_tablet` or
    // `ad_banner_phone`, `ad_interstitial`, `link_panel`), when it defines them with a picture; null draws the
    // plain frame or panel.
    std::shared_ptr<const Picture> bannerArt, interstitialArt, linkArt;

    enum class Hit { None, Interstitial, InterstitialClose, Leaderboard, LeaderboardClose, Link, LinkClose, LinkOpen };

    static Rect interstitialCloseRect();
    static Rect leaderboardCloseRect();
    // Beside the browser button when there is one, else centred.
    static Rect linkCloseRect(bool besideOpen = true);
    static Rect linkOpenRect();

    // What the runtime's extension state shows now; `scores` are the stored ones plus this run's.
    static Overlays from(Runtime& runtime, const std::vector<GameCenterController::Submitted>& scores);

    // The topmost overlay part under a stage point. A shown interstitial, link panel or leaderboard covers
    // the whole stage, so nothing reaches the game while it is up. The banner takes no presses: it is drawn
    // as a frame over the stage, and whatever of the game lies under it stays visible and playable.
    Hit hit(double x, double y) const;

    // The leaderboard's lines: the player's best totals, highest first, each once: " 1.  You   1234".
    std::vector<std::string> leaderboardLines(std::size_t max = 12) const;

    // Whether the desktop can hand the link to a browser (a web page, not an app's own scheme).
    bool linkOpensInBrowser() const;

    bool operator==(const Overlays&) const = default;
};

// The player's name on this desktop: the login name from the environment ($USER, then $LOGNAME), "You"
// when there is none (or it is root's).
std::string desktopPlayerName();

} // namespace platform::sdl
