#pragma once
// Draws texts onto the scene renderer's target: laid out in stage units with the faces they are drawn with
// (shrunk to fit their box, see TextLayout.h), coloured to read over what lies under them, in greys for an
// inactive control. Rendered lines and layouts are kept between frames.
#include "platform/DrawList.h"
#include "platform/backend/sdl/TextLayout.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

class FontLibrary;
struct DrawTarget;

// Our two text colours, chosen between by what reads better on what lies under a caption.
inline constexpr std::uint32_t kInk = 0x2B2140, kPaper = 0xFFF8E7;

// A colour that reads well on top of rgb: black on light colours, white on dark ones.
std::uint32_t contrastingColor(std::uint32_t rgb);
// The contrast ratio of two colours, from 1 (alike) to 21 (black and white), by their relative luminance.
double contrastRatio(std::uint32_t a, std::uint32_t b);

class TextDrawer {
public:
    enum class Clip { ToBox, None };
    enum class Place { Top, Middle };
    // How a text's colour meets what lies under it: as given (on a flat fill chosen for it); as given with a
    // halo when it reads badly there; or ink or paper, whichever reads better there, with a halo if needed.
    enum class Contrast { Given, Halo, Choose };
    struct Style {
        std::uint32_t rgb = 0;
        Contrast contrast = Contrast::Given;
        bool inactive = false;
        double opacity = 1;   // the item's own (a smooth fade), before an inactive control's
    };

    TextDrawer(DrawTarget& target, FontLibrary& fonts);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    // Lays the text out in the stage-space box (shrunk to fit) and draws it; false when no font could draw it.
    bool draw(const std::string& text, const Rect& box, double fontSize, Style style, TextField::Align align,
              Place place, Clip clip);
    // Finds the size each text set of a frame is drawn at: the smallest at which each of its captions fits.
    void sizeSets(const std::vector<DrawItem>& items);
    // The size a look's label or caption is drawn at this frame (its set's, when that is smaller).
    double labelSize(const DrawItem& item) const;
    // Lets go of the lines not drawn for a while, once many are kept.
    void evictOld();

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    const TextLayout& layout(const std::string& text, const Rect& box, double fontSize);
    const Line* line(const std::string& text, int pixelSize, std::uint32_t rgb);
    // The mean colour of what is drawn so far in an output rectangle (white where nothing can be read).
    std::uint32_t meanColour(const SDL_Rect& r);

    DrawTarget& target_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Line> lines_;
    std::unordered_map<std::string, TextLayout> layouts_;
    std::unordered_map<std::string, double> setSizes_;   // this frame's size per text set
};

} // namespace platform::sdl
