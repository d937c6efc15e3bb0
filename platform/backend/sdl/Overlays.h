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
struct SaveReport;
enum class StoreAccess;
}

namespace platform::sdl {

struct Overlays {
    bool banner = false;
    Rect bannerRect;
    std::string bannerUnit;
    bool interstitial = false;
    bool leaderboard = false;
    std::vector<GameCenterController::Submitted> scores;   // while the leaderboard shows: every score, oldest first
    std::string player;           // the name the leaderboard lists the player's totals under; empty: words.you
    std::string link;             // the page a link the game opened leads to, while its panel shows
    std::string notice;           // while saves fail or cannot be made: what the player is told, along the stage's foot

    // The words of the stand-ins in the language the game shows: the asset library's captions `standin_*`,
    // English where it has none.
    struct Words {
        std::string leaderboard = "Leaderboard";
        std::string noScores = "No scores yet";
        std::string you = "You";
        std::string linkLeft = "You left the game for this page:";
        std::string openInBrowser = "Open in browser";
        std::string backToGame = "Back to the game";
        bool operator==(const Words&) const = default;
    };
    Words words;

    // The asset library's stand-in cards for what the device would show (`ad_banner_tablet` or
    // `ad_banner_phone`, `ad_interstitial`, `link_panel`, `leaderboard_panel`) and for their buttons
    // (`standin_close`, `standin_button`), when it defines them with a picture; null draws the plain frame,
    // panel or button.
    std::shared_ptr<const Picture> bannerArt, interstitialArt, linkArt, leaderboardArt, closeArt, buttonArt;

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

    // The leaderboard's lines: the player's best totals, highest first, each once: " 1.  ann   1234".
    std::vector<std::string> leaderboardLines(std::size_t max = 12) const;

    // Whether the desktop can hand the link to a browser (a web page, not an app's own scheme).
    bool linkOpensInBrowser() const;

    bool operator==(const Overlays&) const = default;
};

// What the strip along the stage's foot says about saving: that progress is not kept (a read-only store), or
// could not be saved and why, in words about the progress; empty while saving works.
std::string saveNotice(StoreAccess access, const SaveReport& saves);

// Tells the player, once per change, that progress could not be saved and why, and when saving works again.
class SaveNotices {
public:
    // The line for stderr when the saves changed since the last call in a way worth saying; else empty.
    std::string update(const SaveReport& saves);

private:
    std::uint64_t seen_ = 0;
    std::string said_;   // the problem last reported, empty while saving works
};

// The player's name on this desktop: the login name from the environment ($USER, then $LOGNAME), empty
// when there is none (or it is root's).
std::string desktopPlayerName();

} // namespace platform::sdl
