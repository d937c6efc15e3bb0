/*
 * Takes a snapshot of what lies over the stage and answers questions about it: which part a point
 * falls on, which lines the leaderboard shows, what is said about saving. Overlays::from gathers
 * the runtime's extension state, art and words into plain values; the link and the player's name
 * stay empty there and are for the caller to set. The hit test reads the button rectangles from
 * the same functions that are open to the drawing side, so a change to one moves both. SaveNotices
 * alone keeps state between calls.
 */
#include "platform/backend/sdl/Overlays.h"

#include "platform/Assets.h"
#include "platform/Document.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace platform::sdl {
namespace {
constexpr double kW = AssetLibrary::kStageWidth;
constexpr double kH = AssetLibrary::kStageHeight;

std::shared_ptr<const Picture> standIn(const AssetLibrary& assets, std::string_view symbol)
{
    const SymbolDef* def = assets.symbol(symbol);
    // Null both for an undefined symbol and for one whose look has no drawing, so callers need not
    // tell them apart.
    return def && def->look.drawn ? def->look.picture : nullptr;
}

// The stand-ins' words in `language`, from the library's captions of them.
Overlays::Words wordsIn(const AssetLibrary& assets, const std::string& language)
{
    Overlays::Words w;
    const auto& languages = assets.languages();
    const auto found = std::find(languages.begin(), languages.end(), language);
    // A language the library does not list leaves the English defaults of Words in place.
    if (found == languages.end()) return w;
    const auto index = static_cast<std::size_t>(found - languages.begin());
    // A caption holds one label per language, in the order of the library's language list. With
    // languages en, fr, de, "fr" has index 1 and takes frameLabels[1]; a caption with too few
    // labels keeps the English word.
    auto take = [&](std::string_view caption, std::string& word) {
        const SymbolDef* def = assets.symbol(caption);
        if (def && def->caption && index < def->frameLabels.size()) word = def->frameLabels[index];
    };
    take("standin_leaderboard", w.leaderboard);
    take("standin_no_scores", w.noScores);
    take("standin_you", w.you);
    take("standin_link_left", w.linkLeft);
    take("standin_open_browser", w.openInBrowser);
    take("standin_back_to_game", w.backToGame);
    return w;
}
}

Rect Overlays::interstitialCloseRect() { return {kW - 76, 16, 60, 60}; }

Rect Overlays::leaderboardCloseRect() { return {kW - 196, 96, 60, 60}; }

// Beside the open button it spans kW/2 + 20 to kW/2 + 260, mirroring that button's kW/2 - 260 to
// kW/2 - 20 with 40 units between them; alone it spans 120 units either side of the centre.
Rect Overlays::linkCloseRect(bool besideOpen) { return {besideOpen ? kW / 2 + 20 : kW / 2 - 120, kH / 2 + 90, 240, 64}; }

Rect Overlays::linkOpenRect() { return {kW / 2 - 260, kH / 2 + 90, 240, 64}; }

Overlays Overlays::from(Runtime& runtime, const std::vector<GameCenterController::Submitted>& scores)
{
    Overlays o;
    const auto& ad = runtime.admob().state();
    o.banner = ad.bannerShown;
    o.bannerRect = Admob::bannerRectFor(ad.bannerSize, ad.bannerPosition);
    o.bannerUnit = ad.bannerUnit;
    o.interstitial = ad.interstitialShown;
    const AssetLibrary& assets = runtime.assets();
    if (o.banner) o.bannerArt = standIn(assets, ad.bannerSize == Admob::IPAD_PORTRAIT ? "ad_banner_tablet" : "ad_banner_phone");
    if (o.interstitial) o.interstitialArt = standIn(assets, "ad_interstitial");
    o.linkArt = standIn(assets, "link_panel");   // the window sets the link itself
    o.leaderboard = runtime.gameCenter().leaderboardShown;
    if (o.leaderboard) o.leaderboardArt = standIn(assets, "leaderboard_panel");
    o.closeArt = standIn(assets, "standin_close");
    o.buttonArt = standIn(assets, "standin_button");
    const auto& language = documentHooks().interfaceLanguage;
    // The document's hook, when set, overrides the device language, so the panels follow the
    // language of the game's interface.
    o.words = wordsIn(assets, language ? language() : runtime.device().language);
    // Only the leaderboard's lines read them; input asks for the overlays at every event.
    if (o.leaderboard) o.scores = scores;
    o.notice = saveNotice(runtime.storeAccess(), runtime.saves());
    return o;
}

std::string saveNotice(StoreAccess access, const SaveReport& saves)
{
    // A read-only store is reported first, whatever the last save did, since no retry will help
    // there.
    if (access == StoreAccess::ReadOnly) {
        return "Playing without saving: the save folder is read-only, so progress will not be kept";
    }
    if (!saves.failed) return {};
    // The player is told what it means for the progress; the file and the step are for stderr.
    const char* cause = nullptr;
    switch (saves.error) {
    case ENOSPC:
    case EDQUOT: cause = "the disk is full"; break;
    case EROFS: cause = "the disk is read-only"; break;
    case EACCES:
    case EPERM: cause = "the save folder may not be written"; break;
    case ENOENT: cause = "the save folder is gone"; break;
    default: break;
    }
    // An error outside the list gives the same sentence without a cause.
    return std::string("Progress could not be saved") + (cause ? std::string(": ") + cause : std::string()) +
           ". It will be saved as soon as it can be.";
}

std::string SaveNotices::update(const SaveReport& saves)
{
    // The flush count tells whether a save was tried since the last call; without this check the
    // same report would be judged again on every call.
    if (saves.flushes == seen_) return {};
    seen_ = saves.flushes;
    if (saves.failed) {
        // A save that fails again for the same reason is not news.
        if (saves.problem == said_) return {};
        said_ = saves.problem;
        return "progress could not be saved: " + saves.file + ": " + saves.problem;
    }
    // Success is worth a line only after a reported failure; clearing said_ then lets the same
    // problem be told again if it returns.
    if (said_.empty()) return {};
    said_.clear();
    return "progress is saved again: " + saves.file;
}

Overlays::Hit Overlays::hit(double x, double y) const
{
    // The tests run from the topmost layer down, and each shown layer returns for every point, on
    // its button or not. With an interstitial over the leaderboard, a press on the leaderboard's
    // close button yields Interstitial or its close.
    if (interstitial) return interstitialCloseRect().contains(x, y) ? Hit::InterstitialClose : Hit::Interstitial;
    if (!link.empty()) {
        if (linkCloseRect(linkOpensInBrowser()).contains(x, y)) return Hit::LinkClose;
        if (linkOpensInBrowser() && linkOpenRect().contains(x, y)) return Hit::LinkOpen;
        return Hit::Link;
    }
    if (leaderboard) return leaderboardCloseRect().contains(x, y) ? Hit::LeaderboardClose : Hit::Leaderboard;
    return Hit::None;
}

std::vector<std::string> Overlays::leaderboardLines(std::size_t max) const
{
    // Every submission is one of the player's running totals; a leaderboard lists a total once.
    std::vector<int> totals;
    for (const auto& s : scores) totals.push_back(s.score);
    std::sort(totals.begin(), totals.end(), std::greater<>());
    // unique removes only neighbouring equals, so the sort must come first: 120, 300, 120 becomes
    // 300, 120, 120 and then 300, 120.
    totals.erase(std::unique(totals.begin(), totals.end()), totals.end());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < totals.size() && i < max; ++i) {
        char buf[48];
        // The rank is padded to two places so that 1 to 9 line up with 10 to 12.
        std::snprintf(buf, sizeof buf, "%2zu.  ", i + 1);
        char score[24];
        std::snprintf(score, sizeof score, "   %d", totals[i]);
        lines.push_back(buf + (player.empty() ? words.you : player) + score);
    }
    if (lines.empty()) lines.push_back(words.noScores);
    return lines;
}

bool Overlays::linkOpensInBrowser() const
{
    // Without a colon substr takes the whole text, so the colon is tested again below: a bare
    // "http" is no web address. Lowering the case lets "HTTPS:" count as "https".
    std::string scheme = link.substr(0, link.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return link.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

std::string desktopPlayerName()
{
    for (const char* variable : {"USER", "LOGNAME"}) {
        const char* name = std::getenv(variable);
        // An empty or root USER does not end the search; LOGNAME is tried next.
        if (name && *name && std::string(name) != "root") return name;
    }
    return {};
}

} // namespace platform::sdl
