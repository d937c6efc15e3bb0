#pragma once
// Draws the display list onto any SDL renderer (a window's or a software one over a surface): each object's
// picture (with a caption's text over it), or its rectangle in its colour with its label, text fields as real
// text, controls nothing answers greyed, tap zones only when asked, then the extension overlays. Every text is
// shrunk to fit its box (see TextLayout.h) and kept readable over what lies under it. Rendered text and
// pictures are kept between frames.
#include "platform/DrawList.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/Overlays.h"
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/TextLayout.h"
#include "platform/backend/sdl/Viewport.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class AssetLibrary;
}

namespace platform::sdl {

class SceneRenderer {
public:
    // `target` is the surface under a software renderer, when there is one: opaque fills then write it
    // directly, which is much faster than the software renderer's fills. SVG pictures are rasterised through
    // `rasters`, which outlives the renderer.
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target = nullptr,
                  RasterCache& rasters = RasterCache::shared());
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole output, then draws the stage area and everything on it. Does not present.
    void render(const std::vector<DrawItem>& items, const Viewport& viewport, const Overlays& overlays);
    // Draws again only where the picture can have changed since the last one drawn on this output, which must
    // still be there: the stage areas `changed` (see changedAreas), grown over any item they cut that must be
    // drawn whole (a text, which reads the colour under it; a stretched or turned picture), each drawn afresh
    // from the bottom. The result is the picture render() would draw. Returns the
    // output rectangles drawn, for presenting only those. Does not present.
    std::vector<SDL_Rect> renderChanged(const std::vector<DrawItem>& items, const Viewport& viewport,
                                        const Overlays& overlays, const std::vector<Rect>& changed);

    // Tap zones are hit areas over the art and draw nothing; outlined, they show where a scene answers (a
    // debugging aid: bright with their name while they answer, faint once they do not).
    enum class Zones { Hidden, Outlined };
    void setZones(Zones zones) { zones_ = zones; }

    // Starts making, on the raster cache's workers, the SVG pictures a clip of `symbol` shows, at the sizes
    // this renderer's last frame would show them, so the frame that brings the clip finds them ready.
    void prepare(const AssetLibrary& assets, std::string_view symbol);

    // Pictures held now (one per picture and shown size), and how many SVG rasterisations were taken for a
    // shown size (each from the raster cache, which rasterises only what it does not hold).
    std::size_t cachedPictures() const;
    std::size_t svgTaken() const { return svgTaken_; }

private:
    // Drops every cached text texture.
    void clearTextCache();
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    enum class Clip { ToBox, None };
    enum class Place { Top, Middle };
    // How a text's colour meets what lies under it: as given (on a flat fill chosen for it); as given with a
    // halo when it reads badly there; or ink or paper, whichever reads better there, with a halo if needed.
    enum class Contrast { Given, Halo, Choose };
    struct TextStyle {
        std::uint32_t rgb = 0;
        Contrast contrast = Contrast::Given;
        bool inactive = false;
        double opacity = 1;   // the item's own (a smooth fade), before an inactive control's
    };

    void fill(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha = 255);
    void outline(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha, int thickness);
    // Lays the text out in the stage-space box (shrunk to fit) and draws it; false when no font could draw it.
    bool drawText(const std::string& text, const Rect& box, double fontSize, TextStyle style,
                  TextField::Align align, Place place, Clip clip);
    const TextLayout& layout(const std::string& text, const Rect& box, double fontSize);
    const CachedText* textTexture(const std::string& text, int pixelSize, std::uint32_t rgb);
    // The mean colour of what is drawn so far in an output rectangle (white where nothing can be read).
    std::uint32_t meanColour(const SDL_Rect& r);
    // `shadow`: a text field that is the drop shadow of the next item.
    void drawItem(const DrawItem& item, bool shadow);
    void drawZone(const DrawItem& item, const SDL_Rect& r);
    // A picture made for one shown size: a PNG's texture, or an SVG's rasterisation, drawn straight onto a
    // software target where it is shown unturned at exactly its size, and otherwise through a texture made
    // from it when a frame first needs one.
    // What of an SVG is rasterised for an item: the whole at w x h, or only the part of it on the stage.
    struct Shot {
        int w = 0, h = 0;
        SDL_Rect part{};   // empty: the whole
    };
    struct HeldPicture {
        SDL_Texture* texture = nullptr;   // null: not needed yet (SVG), or SDL could not make one
        RasterCache::Raster raster;       // SVG only
        SurfacePtr view;                  // this renderer's surface over the raster's pixels, for blitting
        Shot shot;                        // what was rasterised (SVG); 0 x 0 for a PNG
        std::uint64_t lastUsed = 0;
    };
    struct PictureState {
        std::shared_ptr<const Picture> picture;   // kept alive while anything is held for it
        std::vector<HeldPicture> held;
        bool failed = false;                      // the SVG rasteriser refused it: drawn as the look's colour
        bool opaque = false;                      // a rasterisation covered every pixel
    };
    void drawPicture(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha);
    // The size an SVG is rasterised at to fill `out`, within the budget of one rasterisation.
    std::pair<int, int> svgRasterSize(const Picture& picture, const SDL_Rect& out) const;
    // What is rasterised for an SVG item shown at `out`: when it is drawn unturned at its own size on the
    // software target and the whole would pass the budget, only its part on the stage, at full sharpness.
    Shot shotFor(const DrawItem& item, const SDL_Rect& out) const;
    // The item's box in its colour, turned as the item is.
    void fillBox(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha);
    // What is held for the picture at w x h (an SVG: or at a size the raster cache counts as near it), else
    // made now; null when it cannot be.
    HeldPicture* pictureFor(PictureState& state, const Shot& shot);
    HeldPicture* heldFor(PictureState& state, const Shot& shot);
    SDL_Texture* texture(SDL_Surface* surface);
    SDL_Texture* textureOf(HeldPicture& held);
    // Takes a rasterisation made for `state` at w x h (a failed one marks the picture failed: null).
    HeldPicture* adoptSvg(PictureState& state, const Shot& shot, const RasterCache::Raster& raster);
    // Draws a rasterisation at its own size straight onto the software target, inside the renderer's clip,
    // cut to `out`.
    void blitRaster(HeldPicture& held, const SDL_Rect& out, std::uint8_t alpha, bool inactive);
    // Rasterises the SVGs the items from `first` on show but have no texture for, in parallel.
    void rasteriseAhead(const std::vector<DrawItem>& items, std::size_t first);
    bool pictureOpaque(const DrawItem& item) const;
    void evictOldPictures();
    void drawOverlays(const Overlays& overlays);
    SDL_Rect toOutput(const Rect& stageRect) const;
    void evictOldTexts();
    // The index of the topmost opaque item covering the stage (drawing starts there), or items.size().
    std::size_t topmostCover(const std::vector<DrawItem>& items) const;
    // Paints `area` of the output from the bottom: the stage's colour unless `first` covers it, the items from
    // `first` that touch it, the overlays.
    // The size each text set of the frame is drawn at: the smallest size at which each of its captions fits.
    void sizeTextSets(const std::vector<DrawItem>& items);
    void paint(const std::vector<DrawItem>& items, std::size_t first, const Overlays& overlays, const SDL_Rect& area);
    // The output area an item's drawing can reach.
    SDL_Rect reach(const DrawItem& item) const;
    // Whether an item comes out the same only when drawn whole, never cut by an area's edge.
    bool drawnWhole(const DrawItem& item) const;
    // Keeps the texture an item shows marked as in use, though it is not drawn this time.
    void markShown(const DrawItem& item);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    SDL_Surface* surface_;
    Viewport viewport_;
    SDL_Rect stageClip_{};
    std::unordered_map<std::string, CachedText> cache_;
    std::unordered_map<std::string, TextLayout> layouts_;
    std::unordered_map<std::string, double> setSizes_;   // this frame's size per text set
    Zones zones_ = Zones::Hidden;
    std::unordered_map<const Picture*, PictureState> pictures_;
    RasterCache& rasters_;
    std::size_t svgTaken_ = 0;
    std::uint64_t frame_ = 0;
};

// A colour that reads well on top of rgb: black on light colours, white on dark ones.
std::uint32_t contrastingColor(std::uint32_t rgb);
// The contrast ratio of two colours, from 1 (alike) to 21 (black and white), by their relative luminance.
double contrastRatio(std::uint32_t a, std::uint32_t b);

} // namespace platform::sdl
