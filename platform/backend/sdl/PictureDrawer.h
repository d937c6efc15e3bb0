#pragma once
// Draws the looks' pictures onto the scene renderer's target: a PNG (or a cell of a sheet) through a texture,
// an SVG rasterised through the raster cache at the size it is shown, blitted onto a software target (from a
// copy made once in the shape it is shown in when that is stretched, turned or mirrored) and drawn through a
// texture otherwise. What is held for a picture (per shown size) is kept while the picture is shown and let go
// a little after.
#include "platform/DrawList.h"
#include "platform/backend/sdl/SvgRaster.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class AssetLibrary;
}

namespace platform::sdl {

class RasterCache;
struct DrawTarget;

class PictureDrawer {
public:
    // SVG pictures are rasterised through `rasters`, which outlives the drawer.
    PictureDrawer(DrawTarget& target, RasterCache& rasters);
    ~PictureDrawer();
    PictureDrawer(const PictureDrawer&) = delete;
    PictureDrawer& operator=(const PictureDrawer&) = delete;

    // Draws the item's picture over `out` (its box on the output) at `alpha`; an SVG the rasteriser refuses
    // shows the look's colour.
    void draw(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha);
    using ItemTest = std::function<bool(std::size_t)>;
    // Rasterises in parallel the SVGs the items from `first` show but have nothing held for: first those of
    // items not `underAnother` picture, then of the rest those not `hidden` (asked once the first are made);
    // the pictures of hidden items are left to the raster cache's workers.
    void makeAhead(const std::vector<DrawItem>& items, std::size_t first, const ItemTest& underAnother,
                   const ItemTest& hidden);
    // Starts making, on the raster cache's workers, the SVG pictures a clip of `symbol` shows, at the sizes
    // the target's viewport shows them.
    void prepare(const AssetLibrary& assets, std::string_view symbol);
    // Keeps what an item's picture is drawn from marked as in use, though it is not drawn this time.
    void markShown(const DrawItem& item);
    // Lets go of what was not drawn for a while.
    void evictOld();

    // Whether the item's picture covers every pixel of its box (an SVG: known once rasterised).
    bool opaque(const DrawItem& item) const;
    // Whether the item's picture comes out the same only when drawn whole, never cut by an area's edge.
    bool drawnWhole(const DrawItem& item) const;
    // Whether the item, drawn straight at full strength, covers every pixel of `box` (output) with pixels of
    // its own: a plain box, an opaque picture, or the opaque part of a rasterisation shown at its own size.
    bool opaqueWithin(const DrawItem& item, const SDL_Rect& box) const;

    // The turn, in degrees, a picture is drawn at over `out`: the item's, to the nearest step that moves no
    // point of the box by more than an eighth of a pixel. A slow sway then passes through a few shapes, each
    // made once, instead of a new one on every frame.
    static double shownTurn(const DrawItem& item, const SDL_Rect& out);

    std::size_t held() const;
    std::size_t svgTaken() const { return svgTaken_; }

private:
    // What of an SVG is rasterised for an item: the whole at w x h, or only the part of it on the stage.
    struct Shot {
        int w = 0, h = 0;
        SDL_Rect part{};   // empty: the whole
    };
    // A picture made for one shown size: a PNG's texture, or an SVG's rasterisation, drawn straight onto a
    // software target where it is shown unturned at exactly its size, from its shaped copies where it is
    // shown otherwise, and through a texture made from it when a frame first needs one.
    // The shape a rasterisation is shown in on a software target when it is not its own: the box it fills
    // (a breath scales a figure by a few pixels), turned and mirrored about the box's centre.
    struct Shape {
        int w = 0, h = 0;
        double rotation = 0;
        bool mirrored = false;
        bool operator==(const Shape&) const = default;
        bool turned() const { return rotation != 0 || mirrored; }
    };
    // The rasterisation made in a shape, kept for the frames that show it so again and blitted as it is.
    struct Shaped {
        Shape shape;
        SurfacePtr surface;              // null: shown so once, not made yet
        SDL_Point at{};                  // where its top left lies from the box's
        std::uint64_t lastUsed = 0;
    };
    struct Held {
        SDL_Texture* texture = nullptr;           // null: not needed yet (SVG), or SDL could not make one
        std::shared_ptr<const SvgRaster> raster;  // SVG only
        SurfacePtr view;                          // what this drawer blits: over the raster's pixels, or a copy
        Shot shot;                                // what was rasterised (SVG); 0 x 0 for a PNG
        std::uint64_t lastUsed = 0;
        std::vector<Shaped> shaped;               // on a software target only
    };
    struct State {
        std::shared_ptr<const Picture> picture;   // kept alive while anything is held for it
        std::vector<Held> held;
        bool failed = false;                      // the SVG rasteriser refused it: drawn as the look's colour
        bool opaque = false;                      // a rasterisation covered every pixel
    };

    // The size an SVG is rasterised at to fill `out`, within the budget of one rasterisation.
    std::pair<int, int> svgRasterSize(const Picture& picture, const SDL_Rect& out) const;
    // What is rasterised for an SVG item shown at `out`: when it is drawn unturned at its own size on the
    // software target and the whole would pass the budget, only its part on the stage, at full sharpness.
    Shot shotFor(const DrawItem& item, const SDL_Rect& out) const;
    // What is held for the picture at w x h (an SVG: or at a size the raster cache counts as near it), else
    // made now; null when it cannot be.
    Held* pictureFor(State& state, const Shot& shot);
    Held* heldFor(State& state, const Shot& shot);
    SDL_Texture* texture(SDL_Surface* surface);
    SDL_Texture* textureOf(Held& held);
    // Takes a rasterisation made for `state` (a failed one marks the picture failed: null).
    Held* adoptSvg(State& state, const Shot& shot, const std::shared_ptr<const SvgRaster>& raster);
    // The surface this drawer blits the rasterisation from (software target only); null when SDL cannot make it.
    SDL_Surface* viewOf(Held& held);
    // Draws a rasterisation at its own size straight onto the software target, inside the renderer's clip,
    // cut to `out`.
    void blitRaster(Held& held, const SDL_Rect& out, std::uint8_t alpha, bool inactive);
    // Draws the rasterisation in the shape `item` shows it at `out`, turned by `turn` (shownTurn), on the
    // software target, from what is kept of that shape; false when it is to be drawn through a texture instead.
    bool drawShaped(Held& held, const DrawItem& item, const SDL_Rect& out, double turn, std::uint8_t alpha);
    // The rasterisation stretched to the shape's box, in the order this drawer blits it, over `pixels` when
    // given (grown as needed; the surface lasts until they are used again); null when SDL cannot make it.
    SurfacePtr stretched(Held& held, const Shape& shape, std::vector<Uint32>* pixels = nullptr);
    // Lets go of kept shapes until their pixels take at most `bytes`.
    void keepShapesWithin(std::size_t bytes);
    // The rasterisation turned into `shape` as SDL's software renderer turns a texture, and where it lies from
    // the box's top left; null when it is too large to be made so or SDL cannot make it.
    SurfacePtr turned(const Held& held, const Shape& shape, SDL_Point& at) const;
    void blit(SDL_Surface* picture, bool opaque, const SDL_Rect& out, std::uint8_t alpha, bool inactive);

    DrawTarget& target_;
    RasterCache& rasters_;
    std::unordered_map<const Picture*, State> pictures_;
    std::size_t svgTaken_ = 0;
    std::size_t shapeBytes_ = 0;   // the pixels of every shape kept
    std::vector<Uint32> scratch_;  // the pixels of a stretch made for one frame only
};

} // namespace platform::sdl
