#include "platform/backend/sdl/PictureDrawer.h"

#include "platform/Assets.h"
#include "platform/Picture.h"
#include "platform/SymbolPictures.h"
#include "platform/backend/sdl/Blend.h"
#include "platform/backend/sdl/DrawTarget.h"
#include "platform/backend/sdl/RasterCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>

namespace platform::sdl {
namespace {

// Frames drawn in which a picture's texture may go unused before it is released. A screen's pictures are in
// use on every frame it shows; once it is gone they go within this many frames.
constexpr std::uint64_t kPictureAge = 30;
constexpr int kMaxRasterSide = 8192;
// Shapes a rasterisation is kept in: a breath passes through a dozen sizes, the swaying figure on the menu
// through dozens of turns of its antenna (each turn to an eighth of a pixel, shownTurn), a few kilobytes
// each. At most this many per rasterisation, and this many bytes of them in all with the stage shown at its
// own size, more as it is shown larger (the menu's figure keeps about 6 MB at the stage's size).
constexpr std::size_t kShapes = 128;
constexpr double kShapeBytes = 8 << 20;
// A turned picture is made so only where its turn fits a canvas this wide (1 MB): a larger one would pass
// through several megabytes on the way, and is left to SDL to turn on each copy.
constexpr int kTurnedSide = 512;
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

std::size_t bytesOf(const SDL_Surface* surface)
{
    return surface ? static_cast<std::size_t>(surface->pitch) * surface->h : 0;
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
    if ((w == fullW && h == fullH) || !target_.surface || shownTurn(item, out) != 0 || item.mirrored ||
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

bool PictureDrawer::drawShaped(Held& held, const DrawItem& item, const SDL_Rect& out, double turn, std::uint8_t alpha)
{
    const Shape shape{out.w, out.h, turn, item.mirrored};
    std::vector<Shaped>& kept = held.shaped;
    auto it = std::find_if(kept.begin(), kept.end(), [&](const Shaped& s) { return s.shape == shape; });
    const bool seen = it != kept.end();
    if (!seen) {
        if (kept.size() >= kShapes) {
            const auto oldest = std::min_element(kept.begin(), kept.end(),
                                                 [](const Shaped& a, const Shaped& b) { return a.lastUsed < b.lastUsed; });
            shapeBytes_ -= bytesOf(oldest->surface.get());
            kept.erase(oldest);
        }
        it = kept.insert(kept.end(), Shaped{shape, nullptr, {}, 0});
    }
    Shaped& entry = *it;
    entry.lastUsed = target_.frame;
    SurfacePtr once;   // made for this frame only
    if (!entry.surface) {
        // A breath passes through its few sizes again and again: each is kept from the first frame that shows
        // it, any other shape from the second, so a picture zoomed or spun through shapes it never shows again
        // holds none. Shown so once, a turned picture is turned by SDL (the same pixels), a stretched one is
        // stretched as the frames after will show it.
        const SDL_Surface& raster = *held.raster->surface;
        const bool breath = !shape.turned() && RasterCache::near(raster.w, out.w) && RasterCache::near(raster.h, out.h);
        if (!seen && !breath && shape.turned()) return false;
        // A stretch for this frame only is made in pixels the drawer keeps for that: a zoom makes one on every
        // frame, and a block that size each time would be mapped and faulted in afresh.
        SurfacePtr made = shape.turned() ? turned(held, shape, entry.at) : stretched(held, shape, seen || breath ? nullptr : &scratch_);
        if (!made) return false;
        const SDL_Rect stage = target_.toOutput({0, 0, AssetLibrary::kStageWidth, AssetLibrary::kStageHeight});
        const auto budget = static_cast<std::size_t>(
            kShapeBytes * std::max(1.0, double(stage.w) * stage.h / (AssetLibrary::kStageWidth * AssetLibrary::kStageHeight)));
        const std::size_t bytes = bytesOf(made.get());
        if ((seen || breath) && bytes <= budget) {
            keepShapesWithin(budget - bytes);
            shapeBytes_ += bytes;
            entry.surface = std::move(made);
        } else {
            once = std::move(made);
        }
    }
    SDL_Surface* surface = once ? once.get() : entry.surface.get();
    blit(surface, held.raster->opaque && !shape.turned(), {out.x + entry.at.x, out.y + entry.at.y, surface->w, surface->h},
         alpha, item.inactive);
    return true;
}

void PictureDrawer::keepShapesWithin(std::size_t bytes)
{
    // The least recently shown shapes of any picture let go of their pixels first.
    while (shapeBytes_ > bytes) {
        Shaped* oldest = nullptr;
        for (auto& [picture, state] : pictures_) {
            for (Held& held : state.held) {
                for (Shaped& s : held.shaped) {
                    if (s.surface && (!oldest || s.lastUsed < oldest->lastUsed)) oldest = &s;
                }
            }
        }
        if (!oldest) return;
        shapeBytes_ -= bytesOf(oldest->surface.get());
        oldest->surface.reset();
    }
}

SurfacePtr PictureDrawer::stretched(Held& held, const Shape& shape, std::vector<Uint32>* pixels)
{
    SDL_Surface* view = viewOf(held);
    if (!view) return nullptr;
    const Uint32 format = view->format->format;
    if (pixels) pixels->resize(std::max(pixels->size(), static_cast<std::size_t>(shape.w) * shape.h));
    SurfacePtr made(pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels->data(), shape.w, shape.h, 32, shape.w * 4, format)
                           : SDL_CreateRGBSurfaceWithFormat(0, shape.w, shape.h, 32, format),
                    SDL_FreeSurface);
    if (!made || SDL_SoftStretchLinear(view, nullptr, made.get(), nullptr) != 0) return nullptr;
    return made;
}

SurfacePtr PictureDrawer::turned(const Held& held, const Shape& shape, SDL_Point& at) const
{
    // SDL's software renderer turns a texture afresh on every copy (stretched to the box first), then blends
    // what it turned onto the target with the copy's opacity and tone. The turn is made once here by SDL
    // itself: a copy that does not blend, onto a clear surface, leaves exactly the turned pixels there. They
    // are kept in the order SDL turns them in (the texture's when the box is the picture's size, else ARGB),
    // so that blitting them is SDL's own blend as well, pixel for pixel.
    const int side = static_cast<int>(std::ceil(std::hypot(shape.w, shape.h))) + 4;
    if (side > kTurnedSide) return nullptr;
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!canvas) return nullptr;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(canvas.get()),
                                                                           SDL_DestroyRenderer);
    // The texture goes with its renderer.
    SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer.get(), held.raster->surface.get()) : nullptr;
    Uint32 order = 0;
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &order, nullptr, &w, &h) != 0) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const SDL_Rect box{(side - shape.w) / 2, (side - shape.h) / 2, shape.w, shape.h};
    if (SDL_RenderCopyEx(renderer.get(), texture, nullptr, &box, shape.rotation, nullptr,
                         shape.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE) != 0 ||
        SDL_RenderFlush(renderer.get()) != 0) {
        return nullptr;
    }
    // Only the part where the turned picture shows is kept: the rest blends to nothing.
    int left = side, top = side, right = 0, bottom = 0;
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < side; ++x) {
            if (row[x] >> 24 == 0) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    if (left >= right) left = top = 0, right = bottom = 1;   // nothing shows: one clear pixel
    at = {left - box.x, top - box.y};
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(canvas->pixels) + top * canvas->pitch + left * 4,
                                                       right - left, bottom - top, 32, canvas->pitch, SDL_PIXELFORMAT_ARGB8888),
                    SDL_FreeSurface);
    if (shape.w != w || shape.h != h) order = SDL_PIXELFORMAT_ARGB8888;
    return part ? SurfacePtr(SDL_ConvertSurfaceFormat(part.get(), order, 0), SDL_FreeSurface) : nullptr;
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
    const SDL_Rect source{0, 0, std::min(picture->w, out.w), std::min(picture->h, out.h)};
    const Uint8 tone = inactive ? 170 : 255;   // an inactive control dimmed towards grey
    const bool copied = opaque && alpha == 255;
    // A picture that lets what is under it show: nearly every one a scene redraws.
    if (copied || !blendOnto(*picture, source, *surface, {out.x, out.y}, alpha, tone)) {
        SDL_SetSurfaceBlendMode(picture, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(picture, alpha);
        SDL_SetSurfaceColorMod(picture, tone, tone, tone);
        SDL_Rect at = out;
        SDL_BlitSurface(picture, &source, surface, &at);
    }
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
    const double turn = shownTurn(item, out);
    // Textures are shared between items: the alpha applies to this copy only.
    auto copy = [&](SDL_Texture* texture, const SDL_Rect* source) {
        SDL_Renderer* renderer = target_.renderer;
        if (alpha != 255) SDL_SetTextureAlphaMod(texture, alpha);
        if (item.inactive) SDL_SetTextureColorMod(texture, 170, 170, 170);   // dimmed towards grey
        if (turn == 0 && !item.mirrored) {
            SDL_RenderCopy(renderer, texture, source, &out);
        } else {
            SDL_RenderCopyEx(renderer, texture, source, &out, turn, nullptr,
                             item.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        if (alpha != 255) SDL_SetTextureAlphaMod(texture, 255);
        if (item.inactive) SDL_SetTextureColorMod(texture, 255, 255, 255);
    };
    if (picture.vector()) {
        const Shot shot = shotFor(item, out);
        Held* held = state.failed ? nullptr : pictureFor(state, shot);
        if (!held) {
            target_.fillBox(out, turn, item.color, alpha);
            return;
        }
        if (!SDL_RectEmpty(&shot.part)) {   // only its part on the stage, at its own size
            blitRaster(*held, {out.x + shot.part.x, out.y + shot.part.y, shot.part.w, shot.part.h}, alpha, item.inactive);
            return;
        }
        // The common case on the window: drawn from the rasterisation itself, with no texture to make.
        const SDL_Surface& raster = *held->raster->surface;
        if (target_.surface) {
            if (turn == 0 && !item.mirrored && ownSize(raster.w, raster.h, out)) {
                blitRaster(*held, out, alpha, item.inactive);
                return;
            }
            if (drawShaped(*held, item, out, turn, alpha)) return;
        }
        if (SDL_Texture* texture = textureOf(*held)) copy(texture, nullptr);
        else target_.fillBox(out, turn, item.color, alpha);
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

double PictureDrawer::shownTurn(const DrawItem& item, const SDL_Rect& out)
{
    if (item.rotation == 0) return 0;
    // Steps of a quarter turn halved again and again (exact in binary, and quarter turns stay exact: SDL turns
    // those without smoothing) until a step moves no point of the box by more than an eighth of a pixel, or
    // of a stage unit where the stage is shown smaller: a slow sway still moves a little on most frames, as the
    // stage has it. Boxes of near sizes share their steps.
    const double radius =
        std::max(1.0, std::max(std::hypot(out.w, out.h), std::hypot(item.rect.width, item.rect.height)) / 2);
    const double wanted = 90 / (0.125 / radius * 180 / std::numbers::pi);
    const double step = 90 / std::exp2(std::ceil(std::log2(wanted)));
    const double turn = std::round(item.rotation / step) * step;
    // A picture starting to turn is smoothed as a turned one from its first frame off the straight.
    return turn != 0 ? turn : std::copysign(step, item.rotation);
}

bool PictureDrawer::opaque(const DrawItem& item) const
{
    if (!item.picture) return true;
    if (!item.picture->vector()) return item.picture->opaque;
    // Known once the SVG has been rasterised; until then it may let what lies under it show.
    auto it = pictures_.find(item.picture.get());
    return it != pictures_.end() && !it->second.failed && it->second.opaque;
}

bool PictureDrawer::opaqueWithin(const DrawItem& item, const SDL_Rect& box) const
{
    if (item.kind != DrawItem::Kind::Rect || item.zone || !item.clip.empty() || item.rotation != 0 || item.mirrored ||
        item.alpha < 1 || item.inactive) {
        return false;
    }
    const SDL_Rect out = target_.toOutput(item.rect);
    SDL_Rect inside;
    if (!SDL_IntersectRect(&box, &out, &inside) || !SDL_RectEquals(&inside, &box)) return false;
    if (!item.picture) return true;
    if (!item.picture->vector()) return item.picture->opaque;
    const auto it = pictures_.find(item.picture.get());
    if (it == pictures_.end() || it->second.failed) return false;
    if (it->second.opaque) return true;
    // The rasterisation drawn for this box, read where `box` lies on it.
    const Shot shot = shotFor(item, out);
    if (!SDL_RectEmpty(&shot.part)) return false;
    for (const Held& held : it->second.held) {
        const SDL_Surface* raster = held.raster ? held.raster->surface.get() : nullptr;
        if (!raster || held.shot.w != shot.w || held.shot.h != shot.h || !ownSize(raster->w, raster->h, out)) continue;
        for (int y = box.y - out.y; y < box.y - out.y + box.h; ++y) {
            const auto* row = reinterpret_cast<const Uint8*>(raster->pixels) + y * raster->pitch;
            for (int x = box.x - out.x; x < box.x - out.x + box.w; ++x) {
                if (row[4 * x + 3] != 255) return false;   // RGBA32: alpha is the fourth byte
            }
        }
        return true;
    }
    return false;
}

bool PictureDrawer::drawnWhole(const DrawItem& item) const
{
    // On a software target an SVG is blitted from its rasterisation or from a copy of it made whole in the
    // shape it is shown in (SDL too turns a texture whole and cuts only the blit): cut, it comes out the same.
    if (target_.surface && item.picture->vector()) return false;
    // Otherwise SDL samples a stretched or turned picture afresh for the part of it a clip leaves, a pixel off
    // here and there from the same picture drawn whole.
    const SDL_Rect out = target_.toOutput(item.rect);
    if (shownTurn(item, out) != 0 || item.mirrored) return true;
    if (item.picture->vector()) {
        const Shot shot = shotFor(item, out);
        return shot.w != out.w || shot.h != out.h;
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
            for (const Shaped& s : h.shaped) shapeBytes_ -= bytesOf(s.surface.get());
            return true;
        });
        // What is known about a picture (failed, opaque) stays; only its pixels go.
        if (held.empty() && !it->second.failed && !it->second.opaque) it = pictures_.erase(it);
        else ++it;
    }
}

} // namespace platform::sdl
