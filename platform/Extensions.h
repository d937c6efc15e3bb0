#pragma once
// Stand-ins for the three device extensions. Each keeps observable state, writes every call to the trace
// ({"ad": ...}, {"gc": ...}, {"url": ...}) and is configured by the runtime's settings.
#include "platform/DisplayObject.h"

#include <string>
#include <vector>

namespace platform {

struct AdmobPosition {
    static constexpr const char* BOTTOM_CENTER = "BOTTOM_CENTER";
};

class Admob {
public:
    static constexpr const char* BANNER = "BANNER";                 // phone banner, 320 x 50
    static constexpr const char* IPAD_PORTRAIT = "IPAD_PORTRAIT";   // tablet banner, 768 x 90

    static Admob& getInstance();

    void setKeys(const std::string& bannerUnit, const std::string& interstitialUnit);
    void showBanner(const std::string& size, const std::string& position);
    void hideBanner();
    void cacheInterstitial();
    void showInterstitial();   // shows the cached one, if any; the front end closes it
    void closeInterstitial();  // the player closed the full-screen panel

    struct State {
        std::string bannerUnit, interstitialUnit;
        bool bannerShown = false;
        std::string bannerSize, bannerPosition;
        bool interstitialCached = false;
        bool interstitialShown = false;
        int interstitialsShown = 0;
    };
    const State& state() const { return state_; }
    void reset() { state_ = {}; }

    // Where a banner of this size and position sits on the 1024 x 768 stage (BANNER 320 x 50, IPAD_PORTRAIT
    // 768 x 90, unknown sizes as BANNER; bottom centre, top centre for TOP_* positions). Scenes keep what a
    // player presses out of it.
    static Rect bannerRectFor(const std::string& size, const std::string& position);
    // The shown banner's rectangle; empty while none is shown.
    Rect bannerRect() const;

private:
    State state_;
};

class GameCenterController {
public:
    static bool isSupported();   // the runtime's setting
    GameCenterController();
    bool authenticated() const;
    void authenticate();         // completes at once in the stand-in; the game does not listen
    void submitScore(int score, const std::string& leaderboard, int context = 0);
    void showLeaderboardView(const std::string& leaderboard);

    struct Submitted {
        int score;
        std::string leaderboard;
        bool operator==(const Submitted&) const = default;
    };
    // Shared by every controller of the runtime (the device has one Game Center).
    static const std::vector<Submitted>& submitted();
    static bool leaderboardShown();
};

// The device's Game Center as the stand-in keeps it, one per runtime.
struct GameCenterState {
    bool authenticated = false;     // Runtime::reset starts it from DeviceSettings::gameCenterAuthenticated
    std::vector<GameCenterController::Submitted> submitted;
    bool leaderboardShown = false;
};

class CanOpenUrl {
public:
    // True when the URL's scheme ("qvxr://...") is in the runtime's set of installed schemes.
    static bool canOpen(const std::string& url);
};

} // namespace platform
