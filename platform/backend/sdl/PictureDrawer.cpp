#include "platform/backend/sdl/PictureDrawer.h"

#include "platform/Assets.h"
#include "platform/Picture.h"
#include "platform/SymbolPictures.h"
#include "platform/backend/sdl/DrawTarget.h"
#include "platform/backend/sdl/RasterCache.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform::sdl {
namespace {

// Frames drawn in which a picture's texture may go unused before it is released. A screen's pictures are in
// use on every frame it shows; once it is gone they go within this many frames.
constexpr std::uint64_t kPictureAge = 30;
constexpr int kMaxRasterSide = 8192;
// Sizes a rasterisation is kept stretched to: a breath of 3 % over a figure's height passes through fewer.
constexpr std::size_t kStretchedSizes = 12;
// What one rasterisation may cost: its pixels times the picture's elements (the rasteriser fills each
// element over the rows it covers, about 6-7 ns an element and pixel on the development machine: at most
// about 1.5 s for the worst picture the loader passes, every element covering all of it). Our drawn scenes
// (at most 49 elements) stay sharp up to a 2560 x 1440 screen; beyond, the busiest of them are drawn a
// little soft.
constexpr double kRasterWork = 250.0 * 1024 * 768;
// And its pixels at most twice the stage's on the output (a picture larger than that shows only in part),
// and never fewer than this many: bytes a rasterisation holds stay within the raster cache's budget.
constexpr double kRasterPixelsFloor = 2048.0 * 2048;

// Whether a w x h rasterisation made for `out` can be drawn at its own size: it is at most a pixel larger
// each way (its size is rounded up to keep the picture's proportions), and cut to `out` it shows no stretching.
bool ownSize(int w, int h, const SDL_Rect& out)
{
    return w >= out.w && w <= out.w + 1 && h >= out.h && h <= out.h + 1;
}

} // namespace

PictureDrawer::PictureDrawer(DrawTarget& target, RasterCache& rasters) : target_(target), rasters_(rasters) {}

PictureDrawer::~PictureDrawer()
{
    for (auto& [picture, state] : pictures_) {
        for (auto& h : state.held) {
            if (h.texture) SDL_DestroyTexture(h.texture);
        }
    }
}

std::size_t PictureDrawer::held() const
{
    std::size_t n = 0;
    for (const auto& [picture, state] : pictures_) n += state.held.size();
    return n;
}

SDL_Texture* PictureDrawer::texture(SDL_Surface* surface)
{
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(target_.renderer, surface) : nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

PictureDrawer::Held* PictureDrawer::adoptSvg(State& state, const Shot& shot, const std::shared_ptr<const SvgRaster>& raster)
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
    return &state.held.emplace_back(Held{nullptr, raster, nullptr, shot, target_.frame, {}});
}

PictureDrawer::Held* PictureDrawer::heldFor(State& state, const Shot& shot)
{
    Held* best = nullptr;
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

SDL_Texture* PictureDrawer::textureOf(Held& held)
{
    if (!held.texture && held.raster) held.texture = texture(held.raster->surface.get());
    return held.texture;
}

std::pair<int, int> PictureDrawer::svgRasterSize(const Picture& picture, const SDL_Rect& out) const
{
    // In its own proportions, covering the rectangle, so it is as sharp as the output allows; a look of other
    // proportions stretches it a little, as it stretches a PNG.
    double scale = std::max(out.w / picture.svgWidth, out.h / picture.svgHeight);
    // Past the budget (a picture of many elements shown large, or a scale far above the stage) it is made
    // smaller and stretched: blurred, but never a stall.
    const double stagePixels = static_cast<double>(target_.clip.w) * target_.clip.h;
    const double pixels = std::min(kRasterWork / static_cast<double>(std::max<std::size_t>(1, picture.svgElements)),
                                   std::max(kRasterPixelsFloor, 2 * stagePixels));
    scale = std::min(scale, std::sqrt(pixels / (picture.svgWidth * picture.svgHeight)));
    return {std::clamp(static_cast<int>(std::ceil(picture.svgWidth * scale - 1e-6)), 1, kMaxRasterSide),
            std::clamp(static_cast<int>(std::ceil(picture.svgHeight * scale - 1e-6)), 1, kMaxRasterSide)};
}

PictureDrawer::Shot PictureDrawer::shotFor(const DrawItem& item, const SDL_Rect& out) const
{
    const Picture& picture = *item.picture;
    const auto [w, h] = svgRasterSize(picture, out);
    const double scale = std::max(out.w / picture.svgWidth, out.h / picture.svgHeight);
    const int fullW = static_cast<int>(std::min<double>(std::ceil(picture.svgWidth * scale - 1e-6), INT_MAX / 2));
    const int fullH = static_cast<int>(std::min<double>(std::ceil(picture.svgHeight * scale - 1e-6), INT_MAX / 2));
    if ((w == fullW && h == fullH) || !target_.surface || item.rotation != 0 || item.mirrored ||
        !ownSize(fullW, fullH, out)) {
        return {w, h, {}};
    }
    const SDL_Rect stage = target_.toOutput({0, 0, AssetLibrary::kStageWidth, AssetLibrary::kStageHeight});
    SDL_Rect shown;
    if (!SDL_IntersectRect(&out, &stage, &shown)) return {w, h, {}};
    const SDL_Rect part{shown.x - out.x, shown.y - out.y, shown.w, shown.h};
    const double pixels = static_cast<double>(part.w) * part.h;
    const double elements = static_cast<double>(std::max<std::size_t>(1, picture.svgElements));
    if (pixels * elements > kRasterWork) return {w, h, {}};
    return {fullW, fullH, part};
}

SDL_Surface* PictureDrawer::viewOf(Held& held)
{
    if (held.view) return held.view.get();
    // The rasterisation is shared by every renderer and thread and never changed: this drawer blits from a
    // surface of its own over the same pixels, whose blend, alpha and colour settings are its own.
    const SvgRaster& raster = *held.raster;
    SDL_Surface& shared = *raster.surface;
    held.view = SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(shared.pixels, shared.w, shared.h, 32, shared.pitch,
                                                              SDL_PIXELFORMAT_RGBA32),
                           SDL_FreeSurface);
    // A window's surface keeps red in the high byte: blitted in the rasteriser's byte order, every pixel of every
    // frame would be reordered on the way (SDL's slow general blits). A copy in the window's order takes SDL's
    // fast paths instead: a row copy for an opaque picture, its own blend for the rest.
    const SDL_PixelFormat& to = *target_.surface->format;
    const bool redHigh = to.BytesPerPixel == 4 && to.Rmask == 0xFF0000 && to.Gmask == 0xFF00 && to.Bmask == 0xFF;
    if (held.view && redHigh) {
        const Uint32 format = raster.opaque ? to.format : Uint32{SDL_PIXELFORMAT_ARGB8888};
        if (SurfacePtr own{SDL_ConvertSurfaceFormat(held.view.get(), format, 0), SDL_FreeSurface}) held.view = std::move(own);
    }
    return held.view.get();
}

void PictureDrawer::blitRaster(Held& held, const SDL_Rect& out, std::uint8_t alpha, bool inactive)
{
    if (SDL_Surface* view = viewOf(held)) blit(view, held.raster->opaque, out, alpha, inactive);
}

SDL_Surface* PictureDrawer::stretchedTo(Held& held, const SDL_Rect& out)
{
    for (Stretched& s : held.stretched) {
        if (s.surface->w == out.w && s.surface->h == out.h) {
            s.lastUsed = target_.frame;
            return s.surface.get();
        }
    }
    SDL_Surface* view = viewOf(held);
    if (!view) return nullptr;
    SurfacePtr made(SDL_CreateRGBSurfaceWithFormat(0, out.w, out.h, 32, view->format->format), SDL_FreeSurface);
    if (!made || SDL_SoftStretchLinear(view, nullptr, made.get(), nullptr) != 0) return nullptr;
    if (held.stretched.size() >= kStretchedSizes) {
        held.stretched.erase(std::min_element(held.stretched.begin(), held.stretched.end(),
                                              [](const Stretched& a, const Stretched& b) { return a.lastUsed < b.lastUsed; }));
    }
    return held.stretched.emplace_back(Stretched{std::move(made), target_.frame}).surface.get();
}

void PictureDrawer::blit(SDL_Surface* picture, bool opaque, const SDL_Rect& out, std::uint8_t alpha, bool inactive)
{
    // Everything queued so far must land first, so the picture keeps its order.
    SDL_Renderer* renderer = target_.renderer;
    SDL_Surface* surface = target_.surface;
    SDL_RenderFlush(renderer);
    SDL_Rect clip{}, previous{};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_GetClipRect(surface, &previous);
    SDL_SetClipRect(surface, SDL_RectEmpty(&clip) ? nullptr : &clip);
    SDL_SetSurfaceBlendMode(picture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(picture, alpha);
    const Uint8 tone = inactive ? 170 : 255;   // an inactive control dimmed towards grey
    SDL_SetSurfaceColorMod(picture, tone, tone, tone);
    SDL_Rect at = out;
    const SDL_Rect source{0, 0, std::min(picture->w, out.w), std::min(picture->h, out.h)};
    SDL_BlitSurface(picture, &source, surface, &at);
    SDL_SetClipRect(surface, &previous);
}

void PictureDrawer::makeAhead(const std::vector<DrawItem>& items, std::size_t first, const ItemTest& underAnother,
                              const ItemTest& hidden)
{
    struct Job {
        std::size_t item;
        State* state;
        Shot shot;
    };
    std::vector<Job> jobs;
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.picture || !item.picture->vector() || item.zone || item.alpha <= 0) continue;
        const SDL_Rect r = target_.toOutput(item.rect);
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
        else jobs.push_back({i, &state, shot});
    }
    // A new screen brings many pictures at once: the cache's workers take them in order while this thread
    // makes those no worker has started; the textures are made here. A single one is rasterised where it
    // is drawn.
    auto make = [&](const std::vector<Job>& wanted) {
        for (const Job& job : wanted) rasters_.prepare(*job.state->picture, job.shot.w, job.shot.h, job.shot.part);
        for (const Job& job : wanted) {
            adoptSvg(*job.state, job.shot, rasters_.get(*job.state->picture, job.shot.w, job.shot.h, job.shot.part));
        }
    };
    // Whether a picture is opaque is known once it is made: those that may hide others come first.
    std::vector<Job> firstOnes, rest;
    for (const Job& job : jobs) (underAnother(job.item) ? rest : firstOnes).push_back(job);
    if (firstOnes.size() >= 2 || !rest.empty()) make(firstOnes);
    std::vector<Job> shown;
    for (const Job& job : rest) {
        if (!hidden(job.item)) shown.push_back(job);
        else rasters_.prepare(*job.state->picture, job.shot.w, job.shot.h, job.shot.part);
    }
    if (shown.size() >= 2) make(shown);
}

void PictureDrawer::prepare(const AssetLibrary& assets, std::string_view symbol)
{
    for (const ShownPicture& shown : symbolPictures(assets, symbol)) {
        if (!shown.picture->vector()) continue;
        const SDL_Rect out{0, 0, static_cast<int>(std::lround(shown.width * target_.viewport.scaleX)),
                           static_cast<int>(std::lround(shown.height * target_.viewport.scaleY))};
        if (out.w <= 0 || out.h <= 0) continue;
        const auto [w, h] = svgRasterSize(*shown.picture, out);
        rasters_.prepare(*shown.picture, w, h);
    }
}

PictureDrawer::Held* PictureDrawer::pictureFor(State& state, const Shot& shot)
{
    if (Held* held = heldFor(state, shot)) {
        held->lastUsed = target_.frame;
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
    return &state.held.emplace_back(Held{made, nullptr, nullptr, shot, target_.frame, {}});
}

void PictureDrawer::draw(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha)
{
    auto& state = pictures_[item.picture.get()];
    if (!state.picture) state.picture = item.picture;
    const Picture& picture = *item.picture;
    // Textures are shared between items: the alpha applies to this copy only.
    auto copy = [&](SDL_Texture* texture, const SDL_Rect* source) {
        SDL_Renderer* renderer = target_.renderer;
        if (alpha != 255) SDL_SetTextureAlphaMod(texture, alpha);
        if (item.inactive) SDL_SetTextureColorMod(texture, 170, 170, 170);   // dimmed towards grey
        if (item.rotation == 0 && !item.mirrored) {
            SDL_RenderCopy(renderer, texture, source, &out);
        } else {
            SDL_RenderCopyEx(renderer, texture, source, &out, item.rotation, nullptr,
                             item.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        if (alpha != 255) SDL_SetTextureAlphaMod(texture, 255);
        if (item.inactive) SDL_SetTextureColorMod(texture, 255, 255, 255);
    };
    if (picture.vector()) {
        const Shot shot = shotFor(item, out);
        Held* held = state.failed ? nullptr : pictureFor(state, shot);
        if (!held) {
            target_.fillBox(out, item.rotation, item.color, alpha);
            return;
        }
        if (!SDL_RectEmpty(&shot.part)) {   // only its part on the stage, at its own size
            blitRaster(*held, {out.x + shot.part.x, out.y + shot.part.y, shot.part.w, shot.part.h}, alpha, item.inactive);
            return;
        }
        // The common case on the window: drawn from the rasterisation itself, with no texture to make.
        const SDL_Surface& raster = *held->raster->surface;
        if (target_.surface && item.rotation == 0 && !item.mirrored) {
            if (ownSize(raster.w, raster.h, out)) {
                blitRaster(*held, out, alpha, item.inactive);
                return;
            }
            // Stretched a little (a breath): the stretch is made once per size, each frame only blits it.
            const bool breath = RasterCache::near(raster.w, out.w) && RasterCache::near(raster.h, out.h);
            if (SDL_Surface* stretched = breath ? stretchedTo(*held, out) : nullptr) {
                blit(stretched, held->raster->opaque, out, alpha, item.inactive);
                return;
            }
        }
        if (SDL_Texture* texture = textureOf(*held)) copy(texture, nullptr);
        else target_.fillBox(out, item.rotation, item.color, alpha);
        return;
    }
    Held* held = pictureFor(state, {});
    SDL_Texture* texture = held ? held->texture : nullptr;
    if (!texture) return;
    const int columns = std::max(1, picture.columns());
    const int cell = item.pictureCell;
    const SDL_Rect source{(cell % columns) * picture.cellWidth, (cell / columns) * picture.cellHeight,
                          picture.cellWidth, picture.cellHeight};
    copy(texture, &source);
}

bool PictureDrawer::opaque(const DrawItem& item) const
{
    if (!item.picture) return true;
    if (!item.picture->vector()) return item.picture->opaque;
    // Known once the SVG has been rasterised; until then it may let what lies under it show.
    auto it = pictures_.find(item.picture.get());
    return it != pictures_.end() && !it->second.failed && it->second.opaque;
}

bool PictureDrawer::drawnWhole(const DrawItem& item) const
{
    // SDL samples a stretched or turned picture afresh for the part of it a clip leaves, a pixel off here and
    // there from the same picture drawn whole.
    if (item.rotation != 0 || item.mirrored) return true;
    const SDL_Rect out = target_.toOutput(item.rect);
    if (item.picture->vector()) {
        // Drawn at its own size (cut to the box on the software target), it comes out the same in part.
        const Shot shot = shotFor(item, out);
        if ((shot.w == out.w && shot.h == out.h) || !SDL_RectEmpty(&shot.part)) return false;
        return !(target_.surface && ownSize(shot.w, shot.h, out));
    }
    return item.picture->cellWidth != out.w || item.picture->cellHeight != out.h;
}

void PictureDrawer::markShown(const DrawItem& item)
{
    if (!item.picture) return;
    const auto it = pictures_.find(item.picture.get());
    if (it == pictures_.end()) return;
    const Shot shot = item.picture->vector() ? shotFor(item, target_.toOutput(item.rect)) : Shot{};
    if (Held* held = heldFor(it->second, shot)) held->lastUsed = target_.frame;
}

void PictureDrawer::evictOld()
{
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        auto& held = it->second.held;
        std::erase_if(held, [&](const Held& h) {
            if (target_.frame - h.lastUsed <= kPictureAge) return false;
            if (h.texture) SDL_DestroyTexture(h.texture);
            return true;
        });
        // What is known about a picture (failed, opaque) stays; only its pixels go.
        if (held.empty() && !it->second.failed && !it->second.opaque) it = pictures_.erase(it);
        else ++it;
    }
}

} // namespace platform::sdl
