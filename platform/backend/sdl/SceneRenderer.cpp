#include "platform/backend/sdl/SceneRenderer.h"

#include "platform/Assets.h"
#include "platform/Picture.h"
#include "platform/SymbolPictures.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

namespace platform::sdl {
namespace {

constexpr double kLabelSize = 13;          // stage units
constexpr double kZoneLabelSize = 11;
constexpr std::size_t kCacheLimit = 768;   // texts kept before old ones are evicted
constexpr std::uint64_t kCacheAge = 120;   // frames a text survives unused once the cache is full
constexpr std::size_t kLayoutLimit = 4096; // layouts kept before all are measured afresh
constexpr std::uint32_t kInk = 0x2B2140, kPaper = 0xFFF8E7;
// Below these contrast ratios text gets a halo: a caption must read as body text does, a text field (the
// game's large numbers) as large text does.
constexpr double kCaptionContrast = 4.5, kFieldContrast = 3.0;
constexpr double kInactiveOpacity = 0.45;
// Frames drawn in which a picture's texture may go unused before it is released. A screen's pictures are in
// use on every frame it shows; once it is gone they go within this many frames.
constexpr std::uint64_t kPictureAge = 30;
constexpr int kMaxRasterSide = 8192;
// What one rasterisation may cost: its pixels times the picture's elements (the rasteriser fills each
// element over the rows it covers, about 6-7 ns an element and pixel on the development machine: at most
// about 1.5 s for the worst picture the loader passes, every element covering all of it). Our drawn scenes
// (at most 49 elements) stay sharp up to a 2560 x 1440 screen; beyond, the busiest of them are drawn a
// little soft.
constexpr double kRasterWork = 250.0 * 1024 * 768;
// And its pixels at most twice the stage's on the output (a picture larger than that shows only in part),
// and never fewer than this many: bytes a rasterisation holds stay within the raster cache's budget.
constexpr double kRasterPixelsFloor = 2048.0 * 2048;

SDL_Color sdlColor(std::uint32_t rgb)
{
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// The colour's luminance as a grey: how an inactive control shows its colours.
std::uint32_t greyOf(std::uint32_t rgb)
{
    const auto y = static_cast<std::uint32_t>(std::lround(0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) +
                                                          0.114 * (rgb & 0xFF)));
    return (y << 16) | (y << 8) | y;
}

double luminance(std::uint32_t rgb)
{
    auto channel = [](std::uint32_t c) {
        const double v = (c & 0xFF) / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

// Of two colours, the one that reads better on `under`.
std::uint32_t betterOn(std::uint32_t under, std::uint32_t a, std::uint32_t b)
{
    return contrastRatio(a, under) >= contrastRatio(b, under) ? a : b;
}

// A text field drawn just under another one with the same text, a few units off: the other one's drop shadow.
bool isShadowOf(const DrawItem& shadow, const DrawItem& over)
{
    return shadow.kind == DrawItem::Kind::Text && over.kind == DrawItem::Kind::Text && shadow.label == over.label &&
           shadow.color != over.color && std::abs(shadow.rect.x - over.rect.x) <= 4 &&
           std::abs(shadow.rect.y - over.rect.y) <= 4;
}

} // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t contrastingColor(std::uint32_t rgb)
{
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? 0x000000 : 0xFFFFFF;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target, RasterCache& rasters)
    : renderer_(renderer), fonts_(fonts), surface_(target && !SDL_MUSTLOCK(target) ? target : nullptr), rasters_(rasters)
{
}

SceneRenderer::~SceneRenderer()
{
    clearTextCache();
    for (auto& [picture, state] : pictures_) {
        for (auto& h : state.held) {
            if (h.texture) SDL_DestroyTexture(h.texture);
        }
    }
}

void SceneRenderer::clearTextCache()
{
    for (auto& [key, t] : cache_) SDL_DestroyTexture(t.texture);
    cache_.clear();
}

SDL_Rect SceneRenderer::toOutput(const Rect& r) const
{
    // Edges are rounded separately so that adjacent rectangles stay adjacent at any scale.
    const Point a = viewport_.toOutput(r.x, r.y);
    const Point b = viewport_.toOutput(r.x + r.width, r.y + r.height);
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    return {x0, y0, static_cast<int>(std::lround(b.x)) - x0, static_cast<int>(std::lround(b.y)) - y0};
}

void SceneRenderer::fill(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha)
{
    if (surface_ && alpha == 255 && surface_->format->BytesPerPixel == 4) {
        // SDL's own fill streams every row past the cache and fences it, which costs about a microsecond
        // per row: a scene of small rectangles spent most of its frame there. Plain stores are far cheaper.
        // Everything queued so far must land first, so the picture keeps its order.
        SDL_Rect area;
        if (!SDL_IntersectRect(&r, &stageClip_, &area)) return;
        const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
        if (!SDL_IntersectRect(&area, &bounds, &area)) return;
        SDL_RenderFlush(renderer_);
        const Uint32 pixel = SDL_MapRGB(surface_->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        auto rowAt = [&](int y) {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch) + area.x;
        };
        // The first row pixel by pixel, the others copied from it (a copy moves many pixels per instruction).
        Uint32* first = rowAt(area.y);
        std::fill(first, first + area.w, pixel);
        for (int y = area.y + 1; y < area.y + area.h; ++y) std::memcpy(rowAt(y), first, static_cast<std::size_t>(area.w) * 4);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
    SDL_RenderFillRect(renderer_, &r);
}

void SceneRenderer::outline(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha, int thickness)
{
    if (r.w <= 2 * thickness || r.h <= 2 * thickness) return;
    fill({r.x, r.y, r.w, thickness}, rgb, alpha);
    fill({r.x, r.y + r.h - thickness, r.w, thickness}, rgb, alpha);
    fill({r.x, r.y + thickness, thickness, r.h - 2 * thickness}, rgb, alpha);
    fill({r.x + r.w - thickness, r.y + thickness, thickness, r.h - 2 * thickness}, rgb, alpha);
}

const SceneRenderer::CachedText* SceneRenderer::textTexture(const std::string& text, int pixelSize, std::uint32_t rgb)
{
    std::string key = std::to_string(fonts_.faceIdFor(text)) + ':' + std::to_string(pixelSize) + ':' +
                      std::to_string(rgb) + ':' + text;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.fontFor(text, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), sdlColor(rgb));
    if (!surface) return nullptr;
    CachedText entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    entry.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);   // smoother when EXACT_FIT stretches text
    return &cache_.emplace(std::move(key), entry).first->second;
}

const TextLayout& SceneRenderer::layout(const std::string& text, const Rect& box, double fontSize)
{
    std::string key = std::to_string(box.width) + ':' + std::to_string(box.height) + ':' + std::to_string(fontSize) +
                      ':' + text;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    if (layouts_.size() >= kLayoutLimit) layouts_.clear();
    return layouts_.emplace(std::move(key), layoutText(fonts_, text, box.width, box.height, fontSize)).first->second;
}

std::uint32_t SceneRenderer::meanColour(const SDL_Rect& r)
{
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const SDL_Rect bounds{0, 0, outW, outH};
    SDL_Rect area;
    if (!SDL_IntersectRect(&r, &stageClip_, &area) || !SDL_IntersectRect(&area, &bounds, &area)) return 0xFFFFFF;
    std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * area.h);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB888, pixels.data(), area.w * 4) != 0) return 0xFFFFFF;
    double sum[3] = {0, 0, 0};
    for (Uint32 p : pixels) {
        sum[0] += (p >> 16) & 0xFF;
        sum[1] += (p >> 8) & 0xFF;
        sum[2] += p & 0xFF;
    }
    const double n = static_cast<double>(pixels.size());
    return (static_cast<std::uint32_t>(sum[0] / n) << 16) | (static_cast<std::uint32_t>(sum[1] / n) << 8) |
           static_cast<std::uint32_t>(sum[2] / n);
}

bool SceneRenderer::drawText(const std::string& text, const Rect& box, double fontSize, TextStyle style,
                             TextField::Align align, Place place, Clip clip)
{
    if (text.empty()) return true;
    const TextLayout& l = layout(text, box, fontSize);
    // Glyphs are rasterised at the vertical scale and stretched to the horizontal one, so an EXACT_FIT
    // window distorts text exactly as it distorts the rest of the stage.
    const double sy = viewport_.scaleY, stretch = viewport_.scaleX / viewport_.scaleY;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(l.size * sy)));
    const SDL_Rect out = toOutput(box);
    const int blockH = static_cast<int>(std::lround(l.height * sy));
    const int top = place == Place::Middle ? out.y + (out.h - blockH) / 2 : out.y;
    auto xFor = [&](int w) {
        if (align == TextField::Align::Center) return out.x + (out.w - w) / 2;
        if (align == TextField::Align::Right) return out.x + out.w - w;
        return out.x;
    };

    std::uint32_t rgb = style.rgb;
    std::optional<std::uint32_t> halo;
    if (style.contrast != Contrast::Given) {
        const int blockW = static_cast<int>(std::lround(l.width * sy * stretch));
        const std::uint32_t under = meanColour({xFor(blockW), top, blockW, blockH});
        if (style.contrast == Contrast::Choose) rgb = betterOn(under, kInk, kPaper);
        const double wanted = style.contrast == Contrast::Choose ? kCaptionContrast : kFieldContrast;
        if (contrastRatio(rgb, under) < wanted) halo = betterOn(rgb, 0x000000, 0xFFFFFF);
    }
    if (style.inactive) {
        rgb = greyOf(rgb);
        if (halo) halo = greyOf(*halo);
    }

    if (clip == Clip::ToBox) {
        SDL_Rect visible;
        if (!SDL_IntersectRect(&out, &stageClip_, &visible)) return true;
        SDL_RenderSetClipRect(renderer_, &visible);
    }
    const auto alpha = static_cast<Uint8>(
        std::lround(255 * std::clamp(style.opacity, 0.0, 1.0) * (style.inactive ? kInactiveOpacity : 1.0)));
    if (alpha == 0) return true;
    const int r = std::max(1, static_cast<int>(std::lround(sy * std::max(1.0, l.size / 18))));
    bool drawn = true;
    for (std::size_t i = 0; i < l.lines.size() && drawn; ++i) {
        const CachedText* t = textTexture(l.lines[i], pixelSize, rgb);
        const CachedText* h = halo ? textTexture(l.lines[i], pixelSize, *halo) : nullptr;
        if (!t) {
            drawn = false;
            break;
        }
        const int w = static_cast<int>(std::lround(t->w * stretch));
        const int y = top + static_cast<int>(std::lround(static_cast<double>(i) * l.lineSkip * sy));
        const SDL_Rect dst{xFor(w), y, w, t->h};
        if (h) {
            // The halo: the text in the other colour, shifted a little in eight directions under it.
            SDL_SetTextureAlphaMod(h->texture, alpha);
            for (int dy = -r; dy <= r; dy += r) {
                for (int dx = -r; dx <= r; dx += r) {
                    if (dx == 0 && dy == 0) continue;
                    const SDL_Rect at{dst.x + dx, dst.y + dy, dst.w, dst.h};
                    SDL_RenderCopy(renderer_, h->texture, nullptr, &at);
                }
            }
            SDL_SetTextureAlphaMod(h->texture, 255);
        }
        SDL_SetTextureAlphaMod(t->texture, alpha);
        SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
        SDL_SetTextureAlphaMod(t->texture, 255);
    }
    if (clip == Clip::ToBox) SDL_RenderSetClipRect(renderer_, &stageClip_);
    return drawn;
}

void SceneRenderer::drawItem(const DrawItem& item, bool shadow)
{
    if (item.kind == DrawItem::Kind::Text) {
        // A shadow is meant to be dark on anything; the field over it is the one that must read.
        const TextStyle style{item.color, shadow ? Contrast::Given : Contrast::Halo, item.inactive, item.alpha};
        drawText(item.label, item.rect, item.fontSize, style, item.align, Place::Top, Clip::ToBox);
        return;
    }
    const SDL_Rect r = toOutput(item.rect);
    if (r.w <= 0 || r.h <= 0) return;
    if (item.zone) {
        if (zones_ == Zones::Outlined) drawZone(item, r);
        return;
    }
    const double opacity = std::clamp(item.alpha, 0.0, 1.0) * (item.inactive ? kInactiveOpacity : 1.0);
    const auto alpha = static_cast<std::uint8_t>(std::lround(opacity * 255));
    if (alpha == 0) return;
    double labelSize = item.caption ? captionSize(item.rect.height) : kLabelSize;
    if (auto set = setSizes_.find(item.textSet); !item.textSet.empty() && set != setSizes_.end()) {
        labelSize = std::min(labelSize, set->second);
    }
    if (item.picture) {
        drawPicture(item, r, alpha);
        // A picture replaces a placeholder's label, never a caption's text: that is drawn over it in ink or
        // paper, whichever reads better on the picture there.
        if (item.caption) {
            drawText(item.label, labelBox(item.rect), labelSize, {kInk, Contrast::Choose, item.inactive, item.alpha},
                     TextField::Align::Center, Place::Middle, Clip::ToBox);
        }
        return;
    }
    if (item.inactive) {
        DrawItem grey = item;
        grey.color = greyOf(item.color);
        fillBox(grey, r, alpha);
    } else {
        fillBox(item, r, alpha);
    }
    const std::uint32_t ink = contrastingColor(item.inactive ? greyOf(item.color) : item.color);
    // A full-stage background that takes presses is no zone to point out; outlining it only frames the stage.
    // A rectangle that only swallows presses (a cover over a button the screen does not offer) is no button.
    if (item.takesPresses && item.answered && !coversStage(item.rect)) {
        outline(r, ink, 110, std::max(1, static_cast<int>(std::lround(viewport_.scaleY * 1.5))));
    }
    drawText(item.label, labelBox(item.rect), labelSize, {ink, Contrast::Given, item.inactive, item.alpha},
             TextField::Align::Center, Place::Middle, Clip::ToBox);
}

// A zone leaves the art under it visible: a live one is a bright frame with its name, one that no longer
// answers a faint thin frame, so whoever debugs a scene sees at once what can still be tapped.
void SceneRenderer::drawZone(const DrawItem& item, const SDL_Rect& r)
{
    constexpr std::uint32_t kLive = 0xFFF36B;
    const int thick = std::max(1, static_cast<int>(std::lround(viewport_.scaleY * (item.live ? 3 : 1))));
    outline(r, item.live ? kLive : item.color, item.live ? 255 : 110, thick);
    if (item.live && !item.label.empty() && item.rect.height >= 10) {
        const Rect tag{item.rect.x, item.rect.y + 4, item.rect.width, 16};
        drawText(item.label, tag, kZoneLabelSize, {kLive}, TextField::Align::Center, Place::Middle, Clip::ToBox);
    }
}

void SceneRenderer::drawOverlays(const Overlays& o)
{
    constexpr double W = AssetLibrary::kStageWidth, H = AssetLibrary::kStageHeight;
    // The library's stand-in card for an overlay, when it has one, drawn over the overlay's stage rectangle.
    auto standIn = [this](const std::shared_ptr<const Picture>& art, const Rect& r) {
        if (!art) return false;
        DrawItem item;
        item.rect = r;
        item.picture = art;
        drawPicture(item, toOutput(r), 255);
        return true;
    };
    // A close button: the card's cross, or a plain square with an X.
    auto close = [&](const Rect& r, std::uint32_t face, std::uint32_t ink) {
        if (standIn(o.closeArt, r)) return;
        fill(toOutput(r), face);
        drawText("X", r, 30, {ink}, TextField::Align::Center, Place::Middle, Clip::None);
    };
    // A button with its caption in ink or paper, whichever reads on the card's button (or the plain face).
    auto button = [&](const Rect& r, const std::string& caption, std::uint32_t face) {
        if (!standIn(o.buttonArt, r)) fill(toOutput(r), face);
        drawText(caption, {r.x + 5, r.y + 6, r.width - 10, 44}, 22, {kInk, Contrast::Choose},
                 TextField::Align::Center, Place::Middle, Clip::None);
    };
    // The banner's card stands where the device's banner would; presses still reach the game under it.
    if (o.banner && !standIn(o.bannerArt, o.bannerRect)) {
        // Without a card, a frame with a small tag, not a filled strip: the device's banner would hide what
        // lies under it, and a placeholder game must stay playable there.
        outline(toOutput(o.bannerRect), 0xF0C040, 255, std::max(2, static_cast<int>(std::lround(2 * viewport_.scaleY))));
        const Rect tag{o.bannerRect.x + o.bannerRect.width / 2 - 90, o.bannerRect.y + o.bannerRect.height - 22, 180, 20};
        fill(toOutput(tag), 0x202020);
        drawText("Ad banner", tag, 13, {0xF0C040}, TextField::Align::Center, Place::Middle, Clip::ToBox);
    }
    if (o.leaderboard) {
        const Rect panel{120, 80, W - 240, H - 160};
        fill(toOutput({0, 0, W, H}), 0x000000, 140);
        if (!standIn(o.leaderboardArt, panel)) {
            fill(toOutput(panel), 0x1C2A44);
            outline(toOutput(panel), 0x8FB3FF, 255, 2);
        }
        // The title on the card's band, between its crown and the close button; the lines on its rules.
        drawText(o.words.leaderboard, {panel.x + 142, panel.y + 14, panel.width - 284, 60}, 30, {kInk, Contrast::Choose},
                 TextField::Align::Center, Place::Middle, Clip::None);
        double y = panel.y + 104;
        for (const auto& line : o.leaderboardLines()) {
            drawText(line, {panel.x + 80, y, panel.width - 160, 32}, 22, {kInk, Contrast::Choose}, TextField::Align::Left,
                     Place::Middle, Clip::None);
            y += 36;
        }
        close(Overlays::leaderboardCloseRect(), 0x8FB3FF, 0x1C2A44);
    }
    if (!o.link.empty()) {
        const Rect panel{W / 2 - 330, H / 2 - 170, 660, 360};
        fill(toOutput({0, 0, W, H}), 0x000000, 160);
        if (!standIn(o.linkArt, panel)) {
            fill(toOutput(panel), 0x20303A);
            outline(toOutput(panel), 0x9FD3E6, 255, 2);
        }
        // The line at the top, the card's door under it, the address under the door, the buttons at the foot.
        drawText(o.words.linkLeft, {panel.x + 40, panel.y + 24, panel.width - 80, 52}, 26, {0xFFFFFF},
                 TextField::Align::Center, Place::Middle, Clip::None);
        drawText(o.link, {panel.x + 40, panel.y + 176, panel.width - 80, 80}, 22, {0x9FD3E6},
                 TextField::Align::Center, Place::Top, Clip::ToBox);
        if (o.linkOpensInBrowser()) button(Overlays::linkOpenRect(), o.words.openInBrowser, 0x9FD3E6);
        button(Overlays::linkCloseRect(o.linkOpensInBrowser()), o.words.backToGame, 0xE0E0E0);
    }
    if (o.interstitial) {
        // The stand-in card says it plainly, without words; without one, the words say it.
        if (!standIn(o.interstitialArt, {0, 0, W, H})) {
            fill(toOutput({0, 0, W, H}), 0x101018);
            drawText("Interstitial ad", {0, H / 2 - 60, W, 60}, 44, {0xFFFFFF},
                     TextField::Align::Center, Place::Middle, Clip::None);
            drawText("Close it with the button in the corner", {0, H / 2 + 10, W, 40}, 22, {0xA0A0B0},
                     TextField::Align::Center, Place::Middle, Clip::None);
        }
        close(Overlays::interstitialCloseRect(), 0xE0E0E0, 0x101018);
    }
    if (!o.notice.empty()) {
        // Over everything, and taking no presses: the game stays playable while the player reads it.
        const Rect strip{0, H - 36, W, 36};
        fill(toOutput(strip), 0x8A1C1C, 235);
        drawText(o.notice, {strip.x + 16, strip.y + 6, strip.width - 32, 24}, 18, {0xFFFFFF},
                 TextField::Align::Center, Place::Middle, Clip::ToBox);
    }
}

std::size_t SceneRenderer::cachedPictures() const
{
    std::size_t n = 0;
    for (const auto& [picture, state] : pictures_) n += state.held.size();
    return n;
}

namespace {

// Whether a w x h rasterisation made for `out` can be drawn at its own size: it is at most a pixel larger
// each way (its size is rounded up to keep the picture's proportions), and cut to `out` it shows no stretching.
bool ownSize(int w, int h, const SDL_Rect& out)
{
    return w >= out.w && w <= out.w + 1 && h >= out.h && h <= out.h + 1;
}

} // namespace

SDL_Texture* SceneRenderer::texture(SDL_Surface* surface)
{
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SceneRenderer::HeldPicture* SceneRenderer::adoptSvg(PictureState& state, const Shot& shot,
                                                    const RasterCache::Raster& raster)
{
    ++svgTaken_;
    if (!raster->surface) {
        // The file passed the loader's checks but the rasteriser cannot draw it (or it went away): the look
        // keeps its placeholder colour, and the reason is told once.
        SDL_Log("picture \"%s\" cannot be drawn (%s); its look's colour is shown instead", state.picture->file.c_str(),
                raster->error.c_str());
        state.failed = true;
        return nullptr;
    }
    state.opaque = raster->opaque;
    return &state.held.emplace_back(HeldPicture{nullptr, raster, nullptr, shot, frame_});
}

SceneRenderer::HeldPicture* SceneRenderer::heldFor(PictureState& state, const Shot& shot)
{
    HeldPicture* best = nullptr;
    for (auto& held : state.held) {
        if (!SDL_RectEquals(&held.shot.part, &shot.part)) continue;
        if (held.shot.w == shot.w && held.shot.h == shot.h) return &held;
        if (state.picture->vector() && SDL_RectEmpty(&shot.part) && RasterCache::near(held.shot.w, shot.w) &&
            RasterCache::near(held.shot.h, shot.h)) {
            best = &held;
        }
    }
    return best;
}

SDL_Texture* SceneRenderer::textureOf(HeldPicture& held)
{
    if (!held.texture && held.raster) held.texture = texture(held.raster->surface.get());
    return held.texture;
}

std::pair<int, int> SceneRenderer::svgRasterSize(const Picture& picture, const SDL_Rect& out) const
{
    // In its own proportions, covering the rectangle, so it is as sharp as the output allows; a look of other
    // proportions stretches it a little, as it stretches a PNG.
    double scale = std::max(out.w / picture.svgWidth, out.h / picture.svgHeight);
    // Past the budget (a picture of many elements shown large, or a scale far above the stage) it is made
    // smaller and stretched: blurred, but never a stall.
    const double stagePixels = static_cast<double>(stageClip_.w) * stageClip_.h;
    const double pixels = std::min(kRasterWork / static_cast<double>(std::max<std::size_t>(1, picture.svgElements)),
                                   std::max(kRasterPixelsFloor, 2 * stagePixels));
    scale = std::min(scale, std::sqrt(pixels / (picture.svgWidth * picture.svgHeight)));
    return {std::clamp(static_cast<int>(std::ceil(picture.svgWidth * scale - 1e-6)), 1, kMaxRasterSide),
            std::clamp(static_cast<int>(std::ceil(picture.svgHeight * scale - 1e-6)), 1, kMaxRasterSide)};
}

SceneRenderer::Shot SceneRenderer::shotFor(const DrawItem& item, const SDL_Rect& out) const
{
    const Picture& picture = *item.picture;
    const auto [w, h] = svgRasterSize(picture, out);
    const double scale = std::max(out.w / picture.svgWidth, out.h / picture.svgHeight);
    const int fullW = static_cast<int>(std::min<double>(std::ceil(picture.svgWidth * scale - 1e-6), INT_MAX / 2));
    const int fullH = static_cast<int>(std::min<double>(std::ceil(picture.svgHeight * scale - 1e-6), INT_MAX / 2));
    if ((w == fullW && h == fullH) || !surface_ || item.rotation != 0 || item.mirrored || !ownSize(fullW, fullH, out)) {
        return {w, h, {}};
    }
    constexpr double W = AssetLibrary::kStageWidth, H = AssetLibrary::kStageHeight;
    const SDL_Rect stage = toOutput({0, 0, W, H});
    SDL_Rect shown;
    if (!SDL_IntersectRect(&out, &stage, &shown)) return {w, h, {}};
    const SDL_Rect part{shown.x - out.x, shown.y - out.y, shown.w, shown.h};
    const double pixels = static_cast<double>(part.w) * part.h;
    const double elements = static_cast<double>(std::max<std::size_t>(1, picture.svgElements));
    if (pixels * elements > kRasterWork) return {w, h, {}};
    return {fullW, fullH, part};
}

void SceneRenderer::blitRaster(HeldPicture& held, const SDL_Rect& out, std::uint8_t alpha, bool inactive)
{
    // The rasterisation is shared by every renderer and thread and never changed: this renderer blits from a
    // surface of its own over the same pixels, whose blend, alpha and colour settings are its own.
    const SvgRaster& raster = *held.raster;
    if (!held.view) {
        SDL_Surface& shared = *raster.surface;
        held.view = SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(shared.pixels, shared.w, shared.h, 32, shared.pitch,
                                                                  SDL_PIXELFORMAT_RGBA32),
                               SDL_FreeSurface);
        if (!held.view) return;
    }
    // Everything queued so far must land first, so the picture keeps its order.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{}, previous{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_GetClipRect(surface_, &previous);
    SDL_SetClipRect(surface_, SDL_RectEmpty(&clip) ? nullptr : &clip);
    SDL_Surface* picture = held.view.get();
    SDL_SetSurfaceBlendMode(picture, raster.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(picture, alpha);
    const Uint8 tone = inactive ? 170 : 255;   // an inactive control dimmed towards grey
    SDL_SetSurfaceColorMod(picture, tone, tone, tone);
    SDL_Rect at = out;
    const SDL_Rect source{0, 0, std::min(picture->w, out.w), std::min(picture->h, out.h)};
    SDL_BlitSurface(picture, &source, surface_, &at);
    SDL_SetClipRect(surface_, &previous);
}

void SceneRenderer::rasteriseAhead(const std::vector<DrawItem>& items, std::size_t first)
{
    struct Job {
        PictureState* state;
        Shot shot;
    };
    std::vector<Job> jobs;
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.picture || !item.picture->vector() || item.zone || item.alpha <= 0) continue;
        const SDL_Rect r = toOutput(item.rect);
        if (r.w <= 0 || r.h <= 0) continue;
        auto& state = pictures_[item.picture.get()];
        if (!state.picture) state.picture = item.picture;
        if (state.failed) continue;
        const Shot shot = shotFor(item, r);
        if (heldFor(state, shot)) continue;
        const bool queued = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
            const Shot& o = j.shot;
            return j.state == &state && o.w == shot.w && o.h == shot.h && SDL_RectEquals(&o.part, &shot.part);
        });
        if (queued) continue;
        // Made ahead, or kept from an earlier screen: only its texture is made.
        if (auto raster = rasters_.ready(*state.picture, shot.w, shot.h, shot.part)) adoptSvg(state, shot, raster);
        else jobs.push_back({&state, shot});
    }
    if (jobs.size() < 2) return;   // one picture is rasterised where it is drawn
    // A new screen brings many pictures at once: the cache's workers take them in order while this thread
    // makes those no worker has started; the textures are made here.
    for (const Job& job : jobs) rasters_.prepare(*job.state->picture, job.shot.w, job.shot.h, job.shot.part);
    for (const Job& job : jobs) {
        adoptSvg(*job.state, job.shot, rasters_.get(*job.state->picture, job.shot.w, job.shot.h, job.shot.part));
    }
}

void SceneRenderer::prepare(const AssetLibrary& assets, std::string_view symbol)
{
    for (const ShownPicture& shown : symbolPictures(assets, symbol)) {
        if (!shown.picture->vector()) continue;
        const SDL_Rect out{0, 0, static_cast<int>(std::lround(shown.width * viewport_.scaleX)),
                           static_cast<int>(std::lround(shown.height * viewport_.scaleY))};
        if (out.w <= 0 || out.h <= 0) continue;
        const auto [w, h] = svgRasterSize(*shown.picture, out);
        rasters_.prepare(*shown.picture, w, h);
    }
}

SceneRenderer::HeldPicture* SceneRenderer::pictureFor(PictureState& state, const Shot& shot)
{
    if (HeldPicture* held = heldFor(state, shot)) {
        held->lastUsed = frame_;
        return held;
    }
    const Picture& picture = *state.picture;
    if (picture.vector()) return adoptSvg(state, shot, rasters_.get(picture, shot.w, shot.h, shot.part));
    // The surface only borrows the pixels; the texture takes its own copy.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* made = texture(view);
    if (view) SDL_FreeSurface(view);
    state.opaque = picture.opaque;
    // A PNG that SDL cannot take is remembered too: its look then shows nothing.
    return &state.held.emplace_back(HeldPicture{made, nullptr, nullptr, shot, frame_});
}

void SceneRenderer::fillBox(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha)
{
    if (item.rotation == 0) {
        fill(out, item.color, alpha);
        return;
    }
    const double radians = item.rotation * M_PI / 180, cosine = std::cos(radians), sine = std::sin(radians);
    const double cx = out.x + out.w / 2.0, cy = out.y + out.h / 2.0;
    const SDL_Color colour{static_cast<Uint8>(item.color >> 16), static_cast<Uint8>(item.color >> 8),
                           static_cast<Uint8>(item.color), alpha};
    SDL_Vertex corners[4];
    const double dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const double px = dx[i] * out.w / 2.0, py = dy[i] * out.h / 2.0;
        corners[i] = {{static_cast<float>(cx + cosine * px - sine * py), static_cast<float>(cy + sine * px + cosine * py)},
                      colour,
                      {0, 0}};
    }
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, triangles, 6);
}

void SceneRenderer::drawPicture(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha)
{
    auto& state = pictures_[item.picture.get()];
    if (!state.picture) state.picture = item.picture;
    const Picture& picture = *item.picture;
    // Textures are shared between items: the alpha applies to this copy only.
    auto copy = [&](SDL_Texture* texture, const SDL_Rect* source) {
        if (alpha != 255) SDL_SetTextureAlphaMod(texture, alpha);
        if (item.inactive) SDL_SetTextureColorMod(texture, 170, 170, 170);   // dimmed towards grey
        if (item.rotation == 0 && !item.mirrored) {
            SDL_RenderCopy(renderer_, texture, source, &out);
        } else {
            SDL_RenderCopyEx(renderer_, texture, source, &out, item.rotation, nullptr,
                             item.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        if (alpha != 255) SDL_SetTextureAlphaMod(texture, 255);
        if (item.inactive) SDL_SetTextureColorMod(texture, 255, 255, 255);
    };
    if (picture.vector()) {
        const Shot shot = shotFor(item, out);
        HeldPicture* held = state.failed ? nullptr : pictureFor(state, shot);
        if (!held) {
            fillBox(item, out, alpha);
            return;
        }
        if (!SDL_RectEmpty(&shot.part)) {   // only its part on the stage, at its own size
            blitRaster(*held, {out.x + shot.part.x, out.y + shot.part.y, shot.part.w, shot.part.h}, alpha, item.inactive);
            return;
        }
        // The common case on the window: drawn from the rasterisation itself, with no texture to make.
        const SDL_Surface& raster = *held->raster->surface;
        if (surface_ && item.rotation == 0 && !item.mirrored && ownSize(raster.w, raster.h, out)) {
            blitRaster(*held, out, alpha, item.inactive);
            return;
        }
        if (SDL_Texture* texture = textureOf(*held)) copy(texture, nullptr);
        else fillBox(item, out, alpha);
        return;
    }
    HeldPicture* held = pictureFor(state, {});
    SDL_Texture* texture = held ? held->texture : nullptr;
    if (!texture) return;
    const int columns = std::max(1, picture.columns());
    const int cell = item.pictureCell;
    const SDL_Rect source{(cell % columns) * picture.cellWidth, (cell / columns) * picture.cellHeight,
                          picture.cellWidth, picture.cellHeight};
    copy(texture, &source);
}

bool SceneRenderer::pictureOpaque(const DrawItem& item) const
{
    if (!item.picture) return true;
    if (!item.picture->vector()) return item.picture->opaque;
    // Known once the SVG has been rasterised; until then it may let what lies under it show.
    auto it = pictures_.find(item.picture.get());
    return it != pictures_.end() && !it->second.failed && it->second.opaque;
}

void SceneRenderer::evictOldPictures()
{
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        auto& held = it->second.held;
        std::erase_if(held, [&](const HeldPicture& h) {
            if (frame_ - h.lastUsed <= kPictureAge) return false;
            if (h.texture) SDL_DestroyTexture(h.texture);
            return true;
        });
        // What is known about a picture (failed, opaque) stays; only its pixels go.
        if (held.empty() && !it->second.failed && !it->second.opaque) it = pictures_.erase(it);
        else ++it;
    }
}

void SceneRenderer::evictOldTexts()
{
    if (cache_.size() <= kCacheLimit) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kCacheAge) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t SceneRenderer::topmostCover(const std::vector<DrawItem>& items) const
{
    // Scenes stack full-stage layers and backgrounds; everything under the topmost opaque one is hidden, so
    // drawing starts there. On a software target this halves a level's frame.
    for (std::size_t i = items.size(); i-- > 0;) {
        const bool opaque = pictureOpaque(items[i]) && items[i].alpha >= 1 && items[i].rotation == 0;
        if (items[i].kind == DrawItem::Kind::Rect && !items[i].zone && opaque && coversStage(items[i].rect)) return i;
    }
    return items.size();
}

namespace {

// Edges are rounded to pixels, and a turned picture is smoothed a pixel beyond its box.
SDL_Rect withMargin(const SDL_Rect& r)
{
    constexpr int kMargin = 2;
    return {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
}

} // namespace

SDL_Rect SceneRenderer::reach(const DrawItem& item) const
{
    return withMargin(toOutput(drawnBounds(item)));
}

bool SceneRenderer::drawnWhole(const DrawItem& item) const
{
    // A text takes its colour, or its halo, from what lies under the whole of it: cut, it would read the
    // pixels of the last picture beside the area.
    if (item.kind == DrawItem::Kind::Text || !item.label.empty()) return true;
    if (!item.picture || item.zone) return false;
    // SDL samples a stretched or turned picture afresh for the part of it a clip leaves, a pixel off here and
    // there from the same picture drawn whole.
    if (item.rotation != 0 || item.mirrored) return true;
    const SDL_Rect out = toOutput(item.rect);
    if (item.picture->vector()) {
        // Drawn at its own size (cut to the box on the software target), it comes out the same in part.
        const Shot shot = shotFor(item, out);
        if ((shot.w == out.w && shot.h == out.h) || !SDL_RectEmpty(&shot.part)) return false;
        return !(surface_ && ownSize(shot.w, shot.h, out));
    }
    return item.picture->cellWidth != out.w || item.picture->cellHeight != out.h;
}

void SceneRenderer::markShown(const DrawItem& item)
{
    if (!item.picture) return;
    const auto it = pictures_.find(item.picture.get());
    if (it == pictures_.end()) return;
    const Shot shot = item.picture->vector() ? shotFor(item, toOutput(item.rect)) : Shot{};
    if (HeldPicture* held = heldFor(it->second, shot)) held->lastUsed = frame_;
}

void SceneRenderer::paint(const std::vector<DrawItem>& items, std::size_t first, const Overlays& overlays,
                          const SDL_Rect& area)
{
    const SDL_Rect stage = stageClip_;
    stageClip_ = area;   // every fill, text and read of the colour under a text stays inside the area
    // The stage's own colour shows wherever nothing is drawn; what lies off the stage is not shown.
    if (first == items.size()) fill(area, 0xFFFFFF);
    SDL_RenderSetClipRect(renderer_, &area);
    const std::size_t from = first == items.size() ? 0 : first;
    rasteriseAhead(items, from);
    for (std::size_t i = from; i < items.size(); ++i) {
        const SDL_Rect r = reach(items[i]);
        if (!SDL_HasIntersection(&r, &area)) {
            markShown(items[i]);
            continue;
        }
        const bool shadow = i + 1 < items.size() && isShadowOf(items[i], items[i + 1]);
        if (items[i].clip.empty()) {
            drawItem(items[i], shadow);
            continue;
        }
        // Inside its window only: every fill, picture and text of the item keeps to it.
        const SDL_Rect window = toOutput(items[i].clip);
        SDL_Rect inside;
        if (SDL_IntersectRect(&window, &area, &inside)) {
            stageClip_ = inside;
            SDL_RenderSetClipRect(renderer_, &inside);
            drawItem(items[i], shadow);
            stageClip_ = area;
            SDL_RenderSetClipRect(renderer_, &area);
        }
    }
    drawOverlays(overlays);
    SDL_RenderSetClipRect(renderer_, nullptr);
    stageClip_ = stage;
}

void SceneRenderer::sizeTextSets(const std::vector<DrawItem>& items)
{
    setSizes_.clear();
    for (const DrawItem& item : items) {
        if (item.textSet.empty() || !item.caption || item.label.empty()) continue;
        const double own = layout(item.label, labelBox(item.rect), captionSize(item.rect.height)).size;
        auto [set, added] = setSizes_.try_emplace(item.textSet, own);
        if (!added) set->second = std::min(set->second, own);
    }
}

void SceneRenderer::render(const std::vector<DrawItem>& items, const Viewport& viewport, const Overlays& overlays)
{
    constexpr double W = AssetLibrary::kStageWidth, H = AssetLibrary::kStageHeight;
    ++frame_;
    viewport_ = viewport;
    stageClip_ = toOutput({0, 0, W, H});

    SDL_RenderSetClipRect(renderer_, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const bool stageFillsOutput =
        stageClip_.x <= 0 && stageClip_.y <= 0 && stageClip_.x + stageClip_.w >= outW && stageClip_.y + stageClip_.h >= outH;
    if (!stageFillsOutput) {   // only bands beside the stage need clearing; the stage is painted over
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    sizeTextSets(items);
    paint(items, topmostCover(items), overlays, stageClip_);
    evictOldTexts();
    evictOldPictures();
}

std::vector<SDL_Rect> SceneRenderer::renderChanged(const std::vector<DrawItem>& items, const Viewport& viewport,
                                                   const Overlays& overlays, const std::vector<Rect>& changed)
{
    constexpr double W = AssetLibrary::kStageWidth, H = AssetLibrary::kStageHeight;
    ++frame_;
    viewport_ = viewport;
    stageClip_ = toOutput({0, 0, W, H});
    sizeTextSets(items);
    const std::size_t first = topmostCover(items);

    std::vector<SDL_Rect> areas;
    for (const Rect& c : changed) {
        SDL_Rect area;
        const SDL_Rect around = withMargin(toOutput(c));
        if (!SDL_IntersectRect(&around, &stageClip_, &area)) continue;
        // The area grows over every item it cuts that must be drawn whole, until it cuts none.
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t i = first == items.size() ? 0 : first; i < items.size(); ++i) {
                const DrawItem& item = items[i];
                if (!drawnWhole(item)) continue;
                SDL_Rect whole, both;
                const SDL_Rect r = reach(item);
                if (!SDL_IntersectRect(&r, &stageClip_, &whole) || !SDL_HasIntersection(&whole, &area)) continue;
                SDL_UnionRect(&area, &whole, &both);
                if (both.x == area.x && both.y == area.y && both.w == area.w && both.h == area.h) continue;
                area = both;
                grown = true;
            }
        }
        areas.push_back(area);
    }
    // Each area is painted whole from the bottom, so areas that overlap come out the same in either order.
    for (const SDL_Rect& area : areas) paint(items, first, overlays, area);
    evictOldTexts();
    evictOldPictures();
    return areas;
}

} // namespace platform::sdl
