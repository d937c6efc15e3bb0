#pragma once
// Draws the display list onto any SDL renderer (a window's or a software one over a surface): each object's
// picture (with a caption's text over it), or its rectangle in its colour with its label, text fields as real
// text, controls nothing answers greyed, tap zones only when asked, then the extension overlays. It composes
// the parts that do each job: the draw target (fills, outlines), the text drawer, the picture drawer and the
// redraw areas of a picture drawn again in part.
#include "platform/DrawList.h"
#include "platform/backend/sdl/DrawTarget.h"
#include "platform/backend/sdl/Overlays.h"
#include "platform/backend/sdl/PictureDrawer.h"
#include "platform/backend/sdl/TextDrawer.h"
#include "platform/backend/sdl/Viewport.h"

#include <SDL.h>

#include <string_view>
#include <vector>

namespace platform {
class AssetLibrary;
}

namespace platform::sdl {

class FontLibrary;
class RasterCache;

class SceneRenderer {
public:
    // `target` is the surface under a software renderer, when there is one: opaque fills then write it
    // directly, which is much faster than the software renderer's fills. SVG pictures are rasterised through
    // `rasters` (else the process's shared raster cache), which outlives the renderer.
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target = nullptr);
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target, RasterCache& rasters);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole output, then draws the stage area and everything on it. Does not present.
    void render(const std::vector<DrawItem>& items, const Viewport& viewport, const Overlays& overlays);
    // Draws again only where the picture can have changed since the last one drawn on this output, which must
    // still be there: the stage areas `changed` (see changedAreas), grown over any item they cut that must be
    // drawn whole (see redrawAreas), each drawn afresh from the bottom. The result is the picture render()
    // would draw. Returns the output rectangles drawn, for presenting only those. Does not present.
    std::vector<SDL_Rect> renderChanged(const std::vector<DrawItem>& items, const Viewport& viewport,
                                        const Overlays& overlays, const std::vector<Rect>& changed);

    // Whether `now` drawn through `viewport` puts the same pixels on the output as `drawn`: the same drawing, or
    // one whose box and clip land on the same output pixels where nothing is laid out from the box in stage
    // units (a picture or a plain fill with no text on it). A breath of a fraction of a pixel draws nothing.
    static bool looksSame(const DrawItem& drawn, const DrawItem& now, const Viewport& viewport);

    // Tap zones are hit areas over the art and draw nothing; outlined, they show where a scene answers (a
    // debugging aid: bright with their name while they answer, faint once they do not).
    enum class Zones { Hidden, Outlined };
    void setZones(Zones zones) { zones_ = zones; }

    // Starts making, on the raster cache's workers, the SVG pictures a clip of `symbol` shows, at the sizes
    // this renderer's last frame would show them, so the frame that brings the clip finds them ready.
    void prepare(const AssetLibrary& assets, std::string_view symbol);

    // Pictures held now (one per picture and shown size), and how many SVG rasterisations were taken for a
    // shown size (each from the raster cache, which rasterises only what it does not hold).
    std::size_t cachedPictures() const { return pictures_.held(); }
    std::size_t svgTaken() const { return pictures_.svgTaken(); }

private:
    // `shadow`: a text field that is the drop shadow of the next item.
    void drawItem(const DrawItem& item, bool shadow);
    void drawZone(const DrawItem& item, const SDL_Rect& r);
    void drawOverlays(const Overlays& overlays);
    // An item nothing under shows through, with its box on the output.
    struct Cover {
        std::size_t index;
        SDL_Rect box;
    };
    // The items from `from` known to be opaque over their whole box, where it meets `area`.
    std::vector<Cover> opaqueCovers(const std::vector<DrawItem>& items, std::size_t from, const SDL_Rect& area) const;
    // The index of the topmost opaque item covering the stage (drawing starts there), or items.size().
    std::size_t topmostCover(const std::vector<DrawItem>& items) const;
    // Paints `area` of the output from the bottom: the stage's colour unless `first` covers it, the items from
    // `first` that touch it, the overlays.
    void paint(const std::vector<DrawItem>& items, std::size_t first, const Overlays& overlays, SDL_Rect area);
    void startFrame(const std::vector<DrawItem>& items, const Viewport& viewport);
    void endFrame();

    DrawTarget target_;
    TextDrawer texts_;
    PictureDrawer pictures_;
    Zones zones_ = Zones::Hidden;
};

} // namespace platform::sdl
