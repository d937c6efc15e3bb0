/*
 * Walks a symbol's tree of placements depth first and collects the pictures its looks draw, with
 * their stage sizes. Scales and the first-frame flag go down by value, while the visit count and
 * the result list are shared by the whole walk. A final pass moves the first frame's pictures to
 * the front.
 */
#include "platform/SymbolPictures.h"

#include "platform/Assets.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Deeper holders than this, or more placements than this, are a loop in the assets (a symbol placing
// itself), not a scene.
constexpr int kMaxDepth = 32;
// Depth alone would not bound the walk: a symbol placing itself twice doubles the visits at each
// level, billions by depth 32.
constexpr int kMaxVisits = 20000;

void walk(const AssetLibrary& assets, const SymbolDef& symbol, double sx, double sy, bool firstFrame, int depth,
          int& visits, std::vector<ShownPicture>& out)
{
    if (depth > kMaxDepth || ++visits > kMaxVisits) return;
    const Look& look = symbol.look;
    auto add = [&](const std::shared_ptr<const Picture>& picture, bool onFirst) {
        if (!picture) return;
        const double w = std::abs(look.rect.width * sx), h = std::abs(look.rect.height * sy);
        // Widths of 100 and 100.4 share one entry, which keeps the size met first; 100 and 100.5
        // make two.
        auto same = [&](const ShownPicture& p) {
            return p.picture == picture && std::abs(p.width - w) < 0.5 && std::abs(p.height - h) < 0.5;
        };
        auto it = std::find_if(out.begin(), out.end(), same);
        if (it == out.end()) out.push_back({picture, w, h, onFirst});
        else it->firstFrame = it->firstFrame || onFirst;
    };
    if (look.drawn) {
        if (look.framePictures) {
            for (const auto& run : *look.framePictures) add(run.picture, firstFrame && run.from == 1);
        } else {
            add(look.picture, firstFrame);
        }
    }
    for (const Placement& p : symbol.placements) {
        if (p.isText) continue;
        if (const SymbolDef* child = assets.symbol(p.symbol)) {
            walk(assets, *child, sx * p.scaleX, sy * p.scaleY, firstFrame && p.from == 1, depth + 1, visits, out);
        }
    }
}

} // namespace

std::vector<ShownPicture> symbolPictures(const AssetLibrary& assets, std::string_view symbol)
{
    std::vector<ShownPicture> out;
    int visits = 0;
    if (const SymbolDef* def = assets.symbol(symbol)) walk(assets, *def, 1, 1, true, 0, visits, out);
    // Stable, so each group keeps the order of the walk.
    std::stable_partition(out.begin(), out.end(), [](const ShownPicture& p) { return p.firstFrame; });
    return out;
}

} // namespace platform
