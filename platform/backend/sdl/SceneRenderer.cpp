#include "platform/backend/sdl/SceneRenderer.h"

#include "platform/Assets.h"
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/RedrawAreas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::sdl {
namespace {

constexpr double kZoneLabelSize = 11;
using Align = TextField::Align;
using Place = TextDrawer::Place;
using Clip = TextDrawer::Clip;
using Contrast = TextDrawer::Contrast;

// A text field drawn just under another one with the same text, a few units off: the other one's drop shadow.
bool isShadowOf(const DrawItem& shadow, const DrawItem& over)
{
    return shadow.kind == DrawItem::Kind::Text && over.kind == DrawItem::Kind::Text && shadow.label == over.label &&
           shadow.color != over.color && std::abs(shadow.rect.x - over.rect.x) <= 4 &&
           std::abs(shadow.rect.y - over.rect.y) <= 4;
}

// Whether `inner` lies inside `outer` (an empty one lies anywhere).
bool within(const SDL_Rect& inner, const SDL_Rect& outer)
{
    return SDL_RectEmpty(&inner) || (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
                                     inner.y + inner.h <= outer.y + outer.h);
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target)
    : SceneRenderer(renderer, fonts, target, RasterCache::shared())
{
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target, RasterCache& rasters)
    : target_(renderer, target), texts_(target_, fonts), pictures_(target_, rasters)
{
}

bool SceneRenderer::looksSame(const DrawItem& drawn, const DrawItem& now, const Viewport& viewport)
{
    if (drawsSame(drawn, now)) return true;
    // Letters and zones are laid out in stage units: any change of their box may move a glyph.
    if (showsText(now) || now.zone) return false;
    auto onOutput = [&viewport](const Rect& a, const Rect& b) {
        if (a == b) return true;
        if (a.empty() || b.empty()) return a.empty() && b.empty();
        const SDL_Rect x = outputRect(viewport, a), y = outputRect(viewport, b);
        return SDL_RectEquals(&x, &y) == SDL_TRUE;
    };
    if (!onOutput(drawn.rect, now.rect) || !onOutput(drawn.clip, now.clip)) return false;
    Drawing moved = now;
    moved.rect = drawn.rect;
    moved.clip = drawn.clip;
    // A picture is turned by steps of its own (PictureDrawer::shownTurn); a plain box as it is asked.
    if (now.picture) {
        const SDL_Rect out = outputRect(viewport, now.rect);
        if (PictureDrawer::shownTurn(drawn, out) == PictureDrawer::shownTurn(now, out)) moved.rotation = drawn.rotation;
    }
    return moved == static_cast<const Drawing&>(drawn);
}

void SceneRenderer::drawItem(const DrawItem& item, bool shadow)
{
    if (item.kind == DrawItem::Kind::Text) {
        // A shadow is meant to be dark on anything; the field over it is the one that must read.
        const TextDrawer::Style style{item.color, shadow ? Contrast::Given : Contrast::Halo, item.inactive, item.alpha};
        texts_.draw(item.label, item.rect, item.fontSize, style, item.align, Place::Top, Clip::ToBox);
        return;
    }
    const SDL_Rect r = target_.toOutput(item.rect);
    if (r.w <= 0 || r.h <= 0) return;
    if (item.zone) {
        if (zones_ == Zones::Outlined) drawZone(item, r);
        return;
    }
    const double opacity = std::clamp(item.alpha, 0.0, 1.0) * (item.inactive ? kInactiveOpacity : 1.0);
    const auto alpha = static_cast<std::uint8_t>(std::lround(opacity * 255));
    if (alpha == 0) return;
    const double labelSize = texts_.labelSize(item);
    if (item.picture) {
        pictures_.draw(item, r, alpha);
        // A picture replaces a placeholder's label, never a caption's text: that is drawn over it in ink or
        // paper, whichever reads better on the picture there.
        if (item.caption) {
            texts_.draw(item.label, labelBox(item.rect), labelSize, {kInk, Contrast::Choose, item.inactive, item.alpha},
                        Align::Center, Place::Middle, Clip::ToBox);
        }
        return;
    }
    const std::uint32_t colour = item.inactive ? greyOf(item.color) : item.color;
    target_.fillBox(r, item.rotation, colour, alpha);
    const std::uint32_t ink = contrastingColor(colour);
    // A full-stage background that takes presses is no zone to point out; outlining it only frames the stage.
    // A rectangle that only swallows presses (a cover over a button the screen does not offer) is no button.
    if (item.takesPresses && item.answered && !coversStage(item.rect)) {
        target_.outline(r, ink, 110, std::max(1, static_cast<int>(std::lround(target_.viewport.scaleY * 1.5))));
    }
    texts_.draw(item.label, labelBox(item.rect), labelSize, {ink, Contrast::Given, item.inactive, item.alpha},
                Align::Center, Place::Middle, Clip::ToBox);
}

// A zone leaves the art under it visible: a live one is a bright frame with its name, one that no longer
// answers a faint thin frame, so whoever debugs a scene sees at once what can still be tapped.
void SceneRenderer::drawZone(const DrawItem& item, const SDL_Rect& r)
{
    constexpr std::uint32_t kLive = 0xFFF36B;
    const int thick = std::max(1, static_cast<int>(std::lround(target_.viewport.scaleY * (item.live ? 3 : 1))));
    target_.outline(r, item.live ? kLive : item.color, item.live ? 255 : 110, thick);
    if (item.live && !item.label.empty() && item.rect.height >= 10) {
        const Rect tag{item.rect.x, item.rect.y + 4, item.rect.width, 16};
        texts_.draw(item.label, tag, kZoneLabelSize, {kLive}, Align::Center, Place::Middle, Clip::ToBox);
    }
}

void SceneRenderer::drawOverlays(const Overlays& o)
{
    constexpr double W = AssetLibrary::kStageWidth, H = AssetLibrary::kStageHeight;
    auto out = [this](const Rect& r) { return target_.toOutput(r); };
    // The library's stand-in card for an overlay, when it has one, drawn over the overlay's stage rectangle.
    auto standIn = [&](const std::shared_ptr<const Picture>& art, const Rect& r) {
        if (!art) return false;
        DrawItem item;
        item.rect = r;
        item.picture = art;
        pictures_.draw(item, out(r), 255);
        return true;
    };
    // A close button: the card's cross, or a plain square with an X.
    auto close = [&](const Rect& r, std::uint32_t face, std::uint32_t ink) {
        if (standIn(o.closeArt, r)) return;
        target_.fill(out(r), face);
        texts_.draw("X", r, 30, {ink}, Align::Center, Place::Middle, Clip::None);
    };
    // A button with its caption in ink or paper, whichever reads on the card's button (or the plain face).
    auto button = [&](const Rect& r, const std::string& caption, std::uint32_t face) {
        if (!standIn(o.buttonArt, r)) target_.fill(out(r), face);
        texts_.draw(caption, {r.x + 5, r.y + 6, r.width - 10, 44}, 22, {kInk, Contrast::Choose}, Align::Center,
                    Place::Middle, Clip::None);
    };
    // The banner's card stands where the device's banner would; presses still reach the game under it.
    if (o.banner && !standIn(o.bannerArt, o.bannerRect)) {
        // Without a card, a frame with a small tag, not a filled strip: the device's banner would hide what
        // lies under it, and a placeholder game must stay playable there.
        target_.outline(out(o.bannerRect), 0xF0C040, 255,
                        std::max(2, static_cast<int>(std::lround(2 * target_.viewport.scaleY))));
        const Rect tag{o.bannerRect.x + o.bannerRect.width / 2 - 90, o.bannerRect.y + o.bannerRect.height - 22, 180, 20};
        target_.fill(out(tag), 0x202020);
        texts_.draw("Ad banner", tag, 13, {0xF0C040}, Align::Center, Place::Middle, Clip::ToBox);
    }
    if (o.leaderboard) {
        const Rect panel{120, 80, W - 240, H - 160};
        target_.fill(out({0, 0, W, H}), 0x000000, 140);
        if (!standIn(o.leaderboardArt, panel)) {
            target_.fill(out(panel), 0x1C2A44);
            target_.outline(out(panel), 0x8FB3FF, 255, 2);
        }
        // The title on the card's band, between its crown and the close button; the lines on its rules.
        texts_.draw(o.words.leaderboard, {panel.x + 142, panel.y + 14, panel.width - 284, 60}, 30,
                    {kInk, Contrast::Choose}, Align::Center, Place::Middle, Clip::None);
        double y = panel.y + 104;
        for (const auto& line : o.leaderboardLines()) {
            texts_.draw(line, {panel.x + 80, y, panel.width - 160, 32}, 22, {kInk, Contrast::Choose}, Align::Left,
                        Place::Middle, Clip::None);
            y += 36;
        }
        close(Overlays::leaderboardCloseRect(), 0x8FB3FF, 0x1C2A44);
    }
    if (!o.link.empty()) {
        const Rect panel{W / 2 - 330, H / 2 - 170, 660, 360};
        target_.fill(out({0, 0, W, H}), 0x000000, 160);
        if (!standIn(o.linkArt, panel)) {
            target_.fill(out(panel), 0x20303A);
            target_.outline(out(panel), 0x9FD3E6, 255, 2);
        }
        // The line at the top, the card's door under it, the address under the door, the buttons at the foot.
        texts_.draw(o.words.linkLeft, {panel.x + 40, panel.y + 24, panel.width - 80, 52}, 26, {0xFFFFFF},
                    Align::Center, Place::Middle, Clip::None);
        texts_.draw(o.link, {panel.x + 40, panel.y + 176, panel.width - 80, 80}, 22, {0x9FD3E6}, Align::Center,
                    Place::Top, Clip::ToBox);
        if (o.linkOpensInBrowser()) button(Overlays::linkOpenRect(), o.words.openInBrowser, 0x9FD3E6);
        button(Overlays::linkCloseRect(o.linkOpensInBrowser()), o.words.backToGame, 0xE0E0E0);
    }
    if (o.interstitial) {
        // The stand-in card says it plainly, without words; without one, the words say it.
        if (!standIn(o.interstitialArt, {0, 0, W, H})) {
            target_.fill(out({0, 0, W, H}), 0x101018);
            texts_.draw("Interstitial ad", {0, H / 2 - 60, W, 60}, 44, {0xFFFFFF}, Align::Center, Place::Middle,
                        Clip::None);
            texts_.draw("Close it with the button in the corner", {0, H / 2 + 10, W, 40}, 22, {0xA0A0B0},
                        Align::Center, Place::Middle, Clip::None);
        }
        close(Overlays::interstitialCloseRect(), 0xE0E0E0, 0x101018);
    }
    if (!o.notice.empty()) {
        // Over everything, and taking no presses: the game stays playable while the player reads it.
        const Rect strip{0, H - 36, W, 36};
        target_.fill(out(strip), 0x8A1C1C, 235);
        texts_.draw(o.notice, {strip.x + 16, strip.y + 6, strip.width - 32, 24}, 18, {0xFFFFFF}, Align::Center,
                    Place::Middle, Clip::ToBox);
    }
}

void SceneRenderer::prepare(const AssetLibrary& assets, std::string_view symbol)
{
    pictures_.prepare(assets, symbol);
}

std::size_t SceneRenderer::topmostCover(const std::vector<DrawItem>& items) const
{
    // Scenes stack full-stage layers and backgrounds; everything under the topmost opaque one is hidden, so
    // drawing starts there. On a software target this halves a level's frame.
    for (std::size_t i = items.size(); i-- > 0;) {
        const bool opaque = pictures_.opaque(items[i]) && items[i].alpha >= 1 && items[i].rotation == 0;
        if (items[i].kind == DrawItem::Kind::Rect && !items[i].zone && opaque && coversStage(items[i].rect)) return i;
    }
    return items.size();
}

std::vector<SceneRenderer::Cover> SceneRenderer::opaqueCovers(const std::vector<DrawItem>& items, std::size_t from,
                                                               const SDL_Rect& area) const
{
    std::vector<Cover> covers;
    for (std::size_t i = from; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.kind != DrawItem::Kind::Rect || item.zone || !item.clip.empty() || item.rotation != 0 ||
            item.alpha < 1 || item.inactive || !pictures_.opaque(item)) {
            continue;
        }
        const SDL_Rect box = target_.toOutput(item.rect);
        if (SDL_HasIntersection(&box, &area)) covers.push_back({i, box});
    }
    return covers;
}

// The area is a copy: drawing changes the target's clip, which is the area a whole picture paints.
void SceneRenderer::paint(const std::vector<DrawItem>& items, std::size_t first, const Overlays& overlays, SDL_Rect area)
{
    const SDL_Rect stage = target_.clip;
    // The stage's own colour shows wherever nothing is drawn; what lies off the stage is not shown.
    target_.clip = area;
    if (first == items.size()) target_.fill(area, 0xFFFFFF);
    target_.keepTo(area);
    const std::size_t from = first == items.size() ? 0 : first;
    // What lies wholly under opaque pictures above it in the area is neither drawn nor waited for: its
    // pictures are left to the workers. Whether an SVG is opaque is known once it is rasterised.
    auto shown = [&](std::size_t i) {
        SDL_Rect r = reach(target_, items[i]);
        SDL_IntersectRect(&r, &area, &r);
        return r;
    };
    auto underAnother = [&](std::size_t i) {
        const SDL_Rect r = shown(i);
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (items[j].picture && items[j].rotation == 0 && within(r, target_.toOutput(items[j].rect))) return true;
        }
        return false;
    };
    // `r`: the item's part of the area.
    std::optional<std::vector<Cover>> covers;
    auto hidden = [&](std::size_t i, const SDL_Rect& r) {
        if (!covers) covers = opaqueCovers(items, from, area);
        return std::any_of(covers->begin(), covers->end(), [&](const Cover& c) { return c.index > i && within(r, c.box); });
    };
    pictures_.makeAhead(items, from, underAnother, [&](std::size_t i) { return hidden(i, shown(i)); });
    for (std::size_t i = from; i < items.size(); ++i) {
        const SDL_Rect r = reach(target_, items[i]);
        SDL_Rect inArea;
        if (!SDL_IntersectRect(&r, &area, &inArea) || hidden(i, inArea)) {
            pictures_.markShown(items[i]);
            continue;
        }
        const bool shadow = i + 1 < items.size() && isShadowOf(items[i], items[i + 1]);
        if (items[i].clip.empty()) {
            drawItem(items[i], shadow);
            continue;
        }
        // Inside its window only: every fill, picture and text of the item keeps to it.
        const SDL_Rect window = target_.toOutput(items[i].clip);
        SDL_Rect inside;
        if (SDL_IntersectRect(&window, &area, &inside)) {
            target_.keepTo(inside);
            drawItem(items[i], shadow);
            target_.keepTo(area);
        }
    }
    drawOverlays(overlays);
    SDL_RenderSetClipRect(target_.renderer, nullptr);
    target_.clip = stage;
}

void SceneRenderer::startFrame(const std::vector<DrawItem>& items, const Viewport& viewport)
{
    target_.beginFrame(viewport);
    texts_.sizeSets(items);
}

void SceneRenderer::endFrame()
{
    texts_.evictOld();
    pictures_.evictOld();
}

void SceneRenderer::render(const std::vector<DrawItem>& items, const Viewport& viewport, const Overlays& overlays)
{
    startFrame(items, viewport);
    SDL_Renderer* renderer = target_.renderer;
    SDL_RenderSetClipRect(renderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const SDL_Rect& stage = target_.clip;
    const bool stageFillsOutput = stage.x <= 0 && stage.y <= 0 && stage.x + stage.w >= outW && stage.y + stage.h >= outH;
    if (!stageFillsOutput) {   // only bands beside the stage need clearing; the stage is painted over
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    paint(items, topmostCover(items), overlays, target_.clip);
    endFrame();
}

std::vector<SDL_Rect> SceneRenderer::renderChanged(const std::vector<DrawItem>& items, const Viewport& viewport,
                                                   const Overlays& overlays, const std::vector<Rect>& changed)
{
    startFrame(items, viewport);
    const std::size_t first = topmostCover(items);
    const std::vector<SDL_Rect> areas = redrawAreas(target_, pictures_, items, first, changed);
    // Each area is painted whole from the bottom, so areas that overlap come out the same in either order.
    for (const SDL_Rect& area : areas) paint(items, first, overlays, area);
    endFrame();
    return areas;
}

} // namespace platform::sdl
