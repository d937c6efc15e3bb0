/*
 * Stands in for device extensions: banner and interstitial ads, Game Center and the probe for
 * installed URL schemes. Calls change or read state reached through the Runtime and write what
 * happened to its trace; no ad or score leaves the program here. An interstitial must be cached
 * before each showing, and scores and the leaderboard need a signed-in player on a supported
 * device.
 */
#include "platform/Extensions.h"

#include "platform/Runtime.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

void emit(std::initializer_list<TraceField> line)
{
    Runtime::get().trace().emit(line);
}

GameCenterState& gameCenter()
{
    return Runtime::get().gameCenter();
}

// "QVXR://x" and "qvxr:" and "qvxr" all give "qvxr": schemes compare without case.
std::string schemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    // Without a colon, find gives npos and substr takes the whole string, so a bare scheme name
    // passes through.
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

} // namespace

// ---- Admob ----------------------------------------------------------------------------------------------

Rect Admob::bannerRectFor(const std::string& size, const std::string& position)
{
    constexpr double kStageWidth = 1024, kStageHeight = 768;
    const bool tablet = size == IPAD_PORTRAIT;
    const double w = tablet ? 768 : 320, h = tablet ? 90 : 50;
    // Any position that does not start with "TOP" puts the banner at the bottom, and any size but
    // IPAD_PORTRAIT is 320 by 50. A bottom tablet banner is at x (1024 - 768) / 2 = 128 and y 768
    // - 90 = 678; a small one is at 352 and 718.
    const bool top = position.starts_with("TOP");
    return {(kStageWidth - w) / 2, top ? 0 : kStageHeight - h, w, h};
}

Rect Admob::bannerRect() const
{
    // Worked out from the state at each call; a hidden banner gives an empty rectangle even though
    // its last size and position are kept.
    return state_.bannerShown ? bannerRectFor(state_.bannerSize, state_.bannerPosition) : Rect{};
}

Admob& Admob::getInstance()
{
    return Runtime::get().admob();
}

void Admob::setKeys(const std::string& bannerUnit, const std::string& interstitialUnit)
{
    state_.bannerUnit = bannerUnit;
    state_.interstitialUnit = interstitialUnit;
    emit({{"ad", "setKeys"}, {"banner", bannerUnit}, {"interstitial", interstitialUnit}});
}

void Admob::showBanner(const std::string& size, const std::string& position)
{
    state_.bannerShown = true;
    state_.bannerSize = size;
    state_.bannerPosition = position;
    emit({{"ad", "showBanner"}, {"size", size}, {"position", position}});
}

void Admob::hideBanner()
{
    state_.bannerShown = false;
    emit({{"ad", "hideBanner"}});
}

void Admob::cacheInterstitial()
{
    // A flag and not a count: caching twice still allows one showing.
    state_.interstitialCached = true;
    emit({{"ad", "cacheInterstitial"}});
}

void Admob::showInterstitial()
{
    // Without a cached interstitial the extension shows nothing; the game never asks.
    const bool cached = state_.interstitialCached;
    if (cached) {
        // Showing uses up the cached interstitial, so a second call without a new
        // cacheInterstitial shows nothing and traces cached as false.
        state_.interstitialCached = false;
        state_.interstitialShown = true;
        ++state_.interstitialsShown;
    }
    emit({{"ad", "showInterstitial"}, {"cached", cached}});
}

void Admob::closeInterstitial()
{
    // Closing when nothing is shown changes nothing and leaves no trace line.
    if (!state_.interstitialShown) return;
    state_.interstitialShown = false;
    emit({{"ad", "closeInterstitial"}});
}

// ---- GameCenterController -------------------------------------------------------------------------------

bool GameCenterController::isSupported()
{
    return Runtime::get().device().gameCenterSupported;
}

GameCenterController::GameCenterController() = default;

bool GameCenterController::authenticated() const
{
    // Support is asked on every call, so a stored sign-in does not count while the device reports
    // no Game Center.
    return isSupported() && gameCenter().authenticated;
}

void GameCenterController::authenticate()
{
    // The stand-in's sign-in succeeds at once wherever Game Center exists.
    GameCenterState& gc = gameCenter();
    if (isSupported()) gc.authenticated = true;
    // Read after the flag is set, so the line carries the outcome of this call.
    emit({{"gc", "authenticate"}, {"authenticated", authenticated()}});
}

void GameCenterController::submitScore(int score, const std::string& leaderboard, int context)
{
    (void)context;
    // Like the device, a player who is not signed in sends nothing; the line says whether it was taken.
    const bool accepted = authenticated();
    // A refused score is not kept for later; it appears only in the trace.
    if (accepted) gameCenter().submitted.push_back({score, leaderboard});
    emit({{"gc", "submitScore"}, {"score", score}, {"leaderboard", leaderboard}, {"accepted", accepted}});
}

void GameCenterController::showLeaderboardView(const std::string& leaderboard)
{
    const bool shown = authenticated();
    // A refused call leaves the flag as it was.
    if (shown) gameCenter().leaderboardShown = true;
    emit({{"gc", "showLeaderboard"}, {"leaderboard", leaderboard}, {"shown", shown}});
}

const std::vector<GameCenterController::Submitted>& GameCenterController::submitted()
{
    // This is a reference to the live list: a later accepted score shows up in it and may
    // invalidate iterators and references to its elements.
    return gameCenter().submitted;
}

bool GameCenterController::leaderboardShown()
{
    return gameCenter().leaderboardShown;
}

// ---- CanOpenUrl -----------------------------------------------------------------------------------------

bool CanOpenUrl::canOpen(const std::string& url)
{
    const std::string scheme = schemeOf(url);
    bool result = false;
    // The colon is checked separately because schemeOf accepts a bare name: "qvxr" is refused as a
    // URL though it is fine as an installed entry. A URL such as "://x" has an empty scheme and is
    // refused too.
    if (!scheme.empty() && url.find(':') != std::string::npos) {
        for (const auto& installed : Runtime::get().device().installedSchemes) {
            if (schemeOf(installed) == scheme) {
                result = true;
                break;
            }
        }
    }
    // Both outcomes are traced, with the URL as the caller wrote it and not the lowercased scheme.
    emit({{"probe", url}, {"result", result}});
    return result;
}

} // namespace platform
