#include "platform/backend/sdl/Overlays.h"

#include "platform/Assets.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cstdio>

namespace platform::sdl {
namespace {
constexpr double kW = AssetLibrary::kStageWidth;
constexpr double kH = AssetLibrary::kStageHeight;
}

Rect Overlays::interstitialCloseRect() { return {kW - 76, 16, 60, 60}; }

Rect Overlays::leaderboardCloseRect() { return {kW - 196, 96, 60, 60}; }

Overlays Overlays::from(Runtime& runtime, const std::vector<GameCenterController::Submitted>& scores)
{
    Overlays o;
    const auto& ad = runtime.admob().state();
    o.banner = ad.bannerShown;
    o.bannerRect = Admob::bannerRectFor(ad.bannerSize, ad.bannerPosition);
    o.bannerUnit = ad.bannerUnit;
    o.interstitial = ad.interstitialShown;
    o.leaderboard = runtime.gameCenter().leaderboardShown;
    // Only the leaderboard's lines read them; input asks for the overlays at every event.
    if (o.leaderboard) o.scores = scores;
    return o;
}

Overlays::Hit Overlays::hit(double x, double y) const
{
    if (interstitial) return interstitialCloseRect().contains(x, y) ? Hit::InterstitialClose : Hit::Interstitial;
    if (leaderboard) return leaderboardCloseRect().contains(x, y) ? Hit::LeaderboardClose : Hit::Leaderboard;
    return Hit::None;
}

std::vector<std::string> Overlays::leaderboardLines(std::size_t max) const
{
    auto sorted = scores;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < sorted.size() && i < max; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%2zu.  %8d   ", i + 1, sorted[i].score);
        lines.push_back(buf + sorted[i].leaderboard);
    }
    if (lines.empty()) lines.push_back("No scores yet");
    return lines;
}

} // namespace platform::sdl
