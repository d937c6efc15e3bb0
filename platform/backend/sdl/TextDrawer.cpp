/*
 * Draws text as cached textures, one per line, over what the renderer already holds. A draw takes
 * its layout in stage units from one cache, scales it to output pixels, settles the colours, then
 * fetches each line's texture from a second cache and copies it. When contrast matters, the pixels
 * beneath are read back first, so the background must be drawn before its text. The frame counter
 * of the target stamps each line used, and eviction goes by that stamp. Set sizes must be found
 * for a frame before label sizes are asked for.
 */
#include "platform/backend/sdl/TextDrawer.h"

#include "platform/backend/sdl/DrawTarget.h"
#include "platform/backend/sdl/Fonts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::sdl {
namespace {

constexpr double kLabelSize = 13;          // stage units
constexpr std::size_t kCacheLimit = 768;   // lines kept before old ones are evicted
constexpr std::uint64_t kCacheAge = 120;   // frames a line survives unused once the cache is full
constexpr std::size_t kLayoutLimit = 4096; // layouts kept before all are measured afresh
// Below these contrast ratios text gets a halo: a caption must read as body text does, a text field (the
// game's large numbers) as large text does.
constexpr double kCaptionContrast = 4.5, kFieldContrast = 3.0;

SDL_Color sdlColor(std::uint32_t rgb)
{
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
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
    // Equal ratios go to a. On 0x808080 black reaches about 5.3 and white about 3.9, so black
    // wins.
    return contrastRatio(a, under) >= contrastRatio(b, under) ? a : b;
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
    // This weighs the raw channel values, not luminance, so it can disagree with betterOn:
    // 0x808080 gives 128, which is not above 140, and so white.
    return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? 0x000000 : 0xFFFFFF;
}

TextDrawer::TextDrawer(DrawTarget& target, FontLibrary& fonts) : target_(target), fonts_(fonts) {}

TextDrawer::~TextDrawer()
{
    // The cache owns its textures, so this object must be destroyed while the renderer still
    // exists.
    for (auto& [key, l] : lines_) SDL_DestroyTexture(l.texture);
}

// The pointer stays valid while further lines are added, since an unordered_map does not move its
// elements; draw relies on this to hold a text and its halo together. Only evictOld ends it.
// Failures return null and are not cached, so the next call tries again.
const TextDrawer::Line* TextDrawer::line(const std::string& text, int pixelSize, std::uint32_t rgb)
{
    // The text comes last, after purely numeric fields, so a colon in it cannot make two keys
    // alike. Opacity is not part of the key: it is set on the texture for each draw.
    std::string key = std::to_string(fonts_.faceIdFor(text)) + ':' + std::to_string(pixelSize) + ':' +
                      std::to_string(rgb) + ':' + text;
    if (auto it = lines_.find(key); it != lines_.end()) {
        it->second.lastUsed = target_.frame;
        return &it->second;
    }
    TTF_Font* font = fonts_.fontFor(text, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), sdlColor(rgb));
    if (!surface) return nullptr;
    Line entry;
    entry.texture = SDL_CreateTextureFromSurface(target_.renderer, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    entry.lastUsed = target_.frame;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);   // smoother when EXACT_FIT stretches text
    return &lines_.emplace(std::move(key), entry).first->second;
}

// The key holds the box's size but not its place, so a moving text is measured once. The reference
// lasts only until a later call clears the full cache, so it must not be kept across calls.
const TextLayout& TextDrawer::layout(const std::string& text, const Rect& box, double fontSize)
{
    std::string key = std::to_string(box.width) + ':' + std::to_string(box.height) + ':' + std::to_string(fontSize) +
                      ':' + text;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    if (layouts_.size() >= kLayoutLimit) layouts_.clear();
    return layouts_.emplace(std::move(key), layoutText(fonts_, text, box.width, box.height, fontSize)).first->second;
}

std::uint32_t TextDrawer::meanColour(const SDL_Rect& r)
{
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target_.renderer, &outW, &outH);
    const SDL_Rect bounds{0, 0, outW, outH};
    SDL_Rect area;
    // Both intersections are needed: the clip may reach past the output, and only pixels inside it
    // can be read. A non-empty result also keeps the division by the pixel count from being by
    // zero.
    if (!SDL_IntersectRect(&r, &target_.clip, &area) || !SDL_IntersectRect(&area, &bounds, &area)) return 0xFFFFFF;
    std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * area.h);
    // Reading back makes the renderer finish its queued drawing, which is slow; draw therefore
    // does it only when the contrast is not Given.
    if (SDL_RenderReadPixels(target_.renderer, &area, SDL_PIXELFORMAT_RGB888, pixels.data(), area.w * 4) != 0) {
        return 0xFFFFFF;
    }
    double sum[3] = {0, 0, 0};
    for (Uint32 p : pixels) {
        sum[0] += (p >> 16) & 0xFF;
        sum[1] += (p >> 8) & 0xFF;
        sum[2] += p & 0xFF;
    }
    const double n = static_cast<double>(pixels.size());
    // The fractions are cut off: half black and half white gives 127 per channel, 0x7F7F7F.
    return (static_cast<std::uint32_t>(sum[0] / n) << 16) | (static_cast<std::uint32_t>(sum[1] / n) << 8) |
           static_cast<std::uint32_t>(sum[2] / n);
}

bool TextDrawer::draw(const std::string& text, const Rect& box, double fontSize, Style style, TextField::Align align,
                      Place place, Clip clip)
{
    if (text.empty()) return true;
    const TextLayout& l = layout(text, box, fontSize);
    // Glyphs are rasterised at the vertical scale and stretched to the horizontal one, so an EXACT_FIT
    // window distorts text exactly as it distorts the rest of the stage.
    const Viewport& viewport = target_.viewport;
    // With scales of 3 across and 2 down, a size of 12 is rasterised at 24 pixels and each line's
    // width is then multiplied by 1.5.
    const double sy = viewport.scaleY, stretch = viewport.scaleX / viewport.scaleY;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(l.size * sy)));
    const SDL_Rect out = target_.toOutput(box);
    const int blockH = static_cast<int>(std::lround(l.height * sy));
    // A block taller than its box gives a negative offset here, so it stands out equally above and
    // below.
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
        // The area is that of the widest line and the full block, read before any of this text or
        // its halo is drawn, so that the text does not count as its own background.
        const std::uint32_t under = meanColour({xFor(blockW), top, blockW, blockH});
        if (style.contrast == Contrast::Choose) rgb = betterOn(under, kInk, kPaper);
        const double wanted = style.contrast == Contrast::Choose ? kCaptionContrast : kFieldContrast;
        // The halo contrasts with the text, not with the background: light text gets black, dark
        // text white.
        if (contrastRatio(rgb, under) < wanted) halo = betterOn(rgb, 0x000000, 0xFFFFFF);
    }
    // Greying comes after the contrast is judged, so a control keeps the same choice of colour and
    // halo when it turns inactive.
    if (style.inactive) {
        rgb = greyOf(rgb);
        if (halo) halo = greyOf(*halo);
    }

    SDL_Renderer* renderer = target_.renderer;
    if (clip == Clip::ToBox) {
        SDL_Rect visible;
        // A box wholly out of view counts as drawn, because false is kept for text that could not
        // be rendered.
        if (!SDL_IntersectRect(&out, &target_.clip, &visible)) return true;
        SDL_RenderSetClipRect(renderer, &visible);
    }
    const auto alpha = static_cast<Uint8>(
        std::lround(255 * std::clamp(style.opacity, 0.0, 1.0) * (style.inactive ? kInactiveOpacity : 1.0)));
    if (alpha == 0) return true;
    // A size of 36 at scale 2 gives a halo of 4 pixels. The radius must be at least 1, as it is
    // also the step of the loops below, which would not end with 0.
    const int r = std::max(1, static_cast<int>(std::lround(sy * std::max(1.0, l.size / 18))));
    bool drawn = true;
    for (std::size_t i = 0; i < l.lines.size() && drawn; ++i) {
        const Line* t = line(l.lines[i], pixelSize, rgb);
        const Line* h = halo ? line(l.lines[i], pixelSize, *halo) : nullptr;
        if (!t) {
            drawn = false;
            break;
        }
        // Only the width is stretched, since the texture already has its output height. Each line
        // is aligned by its own width, not the block's.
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
                    SDL_RenderCopy(renderer, h->texture, nullptr, &at);
                }
            }
            SDL_SetTextureAlphaMod(h->texture, 255);
        }
        // The texture is shared through the cache, so the alpha of this draw is put back to 255
        // afterwards.
        SDL_SetTextureAlphaMod(t->texture, alpha);
        SDL_RenderCopy(renderer, t->texture, nullptr, &dst);
        SDL_SetTextureAlphaMod(t->texture, 255);
    }
    if (clip == Clip::ToBox) SDL_RenderSetClipRect(renderer, &target_.clip);
    return drawn;
}

void TextDrawer::sizeSets(const std::vector<DrawItem>& items)
{
    setSizes_.clear();
    for (const DrawItem& item : items) {
        if (item.textSet.empty() || !item.caption || item.label.empty()) continue;
        const double own = layout(item.label, labelBox(item.rect), captionSize(item.rect.height)).size;
        // The first caption of a set enters its size and later ones can only lower it: 20, 14 and
        // 17 leave 14.
        auto [set, added] = setSizes_.try_emplace(item.textSet, own);
        if (!added) set->second = std::min(set->second, own);
    }
}

double TextDrawer::labelSize(const DrawItem& item) const
{
    const double own = item.caption ? captionSize(item.rect.height) : kLabelSize;
    // Items that are not captions do not shape a set's size in sizeSets, but they still take it
    // here when it is below their own.
    if (auto set = setSizes_.find(item.textSet); !item.textSet.empty() && set != setSizes_.end()) {
        return std::min(own, set->second);
    }
    return own;
}

void TextDrawer::evictOld()
{
    if (lines_.size() <= kCacheLimit) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        // Both limits must be passed, so the cache may stay above 768 lines while all are in
        // recent use. The difference is unsigned: a frame counter that ran backwards would make
        // fresh lines look very old.
        if (target_.frame - it->second.lastUsed > kCacheAge) {
            SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::sdl
