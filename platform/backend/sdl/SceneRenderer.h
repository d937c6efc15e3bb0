#pragma once
// Draws the display list in its placeholder look onto any SDL renderer (a window's or a software one over a
// surface): each object's picture, or its rectangle in its colour with its label, outlines round the zones
// that take presses, text fields as real text, then the extension overlays. Rendered text and pictures are
// kept as textures between frames.
#include "platform/DrawList.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/Overlays.h"
#include "platform/backend/sdl/Viewport.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

struct SvgRaster;

class SceneRenderer {
public:
    // `target` is the surface under a software renderer, when there is one: opaque fills then write it
    // directly, which is much faster than the software renderer's fills.
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, SDL_Surface* target = nullptr);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the whole output, then draws the stage area and everything on it. Does not present.
    void render(const std::vector<DrawItem>& items, const Viewport& viewport, const Overlays& overlays);

    std::size_t cachedTexts() const { return cache_.size(); }
    // Picture textures held now (one per picture and shown size), and how many SVG rasterisations were made.
    std::size_t cachedPictures() const;
    std::size_t svgRasterisations() const { return rasterisations_; }

private:
    // Drops every cached text texture.
    void clearTextCache();
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    enum class Clip { ToBox, None };

    void fill(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha = 255);
    void outline(const SDL_Rect& r, std::uint32_t rgb, std::uint8_t alpha, int thickness);
    // Draws text into the stage-space box; returns false when no font could draw it.
    bool drawText(const std::string& text, const Rect& box, double fontSize, std::uint32_t rgb,
                  TextField::Align align, bool centreVertically, Clip clip);
    const CachedText* textTexture(const std::string& text, int pixelSize, std::uint32_t rgb, int wrapPx,
                                  TextField::Align align);
    void drawItem(const DrawItem& item);
    void drawZone(const DrawItem& item, const SDL_Rect& r);
    struct PictureTexture {
        SDL_Texture* texture = nullptr;   // null: the picture could not be made into one
        int w = 0, h = 0;                 // the size it was rasterised at (SVG); 0 for a PNG
        std::uint64_t lastUsed = 0;
    };
    struct PictureState {
        std::shared_ptr<const Picture> picture;   // kept alive while its textures are
        std::vector<PictureTexture> textures;
        bool failed = false;                      // the SVG rasteriser refused it: drawn as the look's colour
        bool opaque = false;                      // a rasterisation covered every pixel
    };
    void drawPicture(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha);
    // The item's box in its colour, turned as the item is.
    void fillBox(const DrawItem& item, const SDL_Rect& out, std::uint8_t alpha);
    SDL_Texture* pictureTexture(PictureState& state, int w, int h);
    SDL_Texture* texture(SDL_Surface* surface);
    // Takes a rasterisation made for `state` at w x h (a failed one marks the picture failed).
    SDL_Texture* adoptSvg(PictureState& state, int w, int h, SvgRaster raster);
    // Rasterises the SVGs the items from `first` on show but have no texture for, in parallel.
    void rasteriseAhead(const std::vector<DrawItem>& items, std::size_t first);
    bool pictureOpaque(const DrawItem& item) const;
    void evictOldPictures();
    void button(const Rect& r, const std::string& caption, std::uint32_t face, std::uint32_t ink);
    void drawOverlays(const Overlays& overlays);
    SDL_Rect toOutput(const Rect& stageRect) const;
    void evictOldTexts();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    SDL_Surface* surface_;
    Viewport viewport_;
    SDL_Rect stageClip_{};
    std::unordered_map<std::string, CachedText> cache_;
    std::unordered_map<const Picture*, PictureState> pictures_;
    std::size_t rasterisations_ = 0;
    std::uint64_t frame_ = 0;
};

// A colour that reads well on top of rgb: black on light colours, white on dark ones.
std::uint32_t contrastingColor(std::uint32_t rgb);

} // namespace platform::sdl
