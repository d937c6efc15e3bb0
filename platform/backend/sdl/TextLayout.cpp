#include "platform/backend/sdl/TextLayout.h"

#include "platform/backend/sdl/Fonts.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

constexpr double kFloor = 10;          // stage units
constexpr double kFloorShare = 0.5;    // of the size asked
// A line's box is the face's full height, accents and descenders included; glyphs rarely fill it, so a line
// may stand out of its box by this share of the size before it counts as not fitting.
constexpr double kHeightSlack = 0.15;

double widthOf(TTF_Font* font, const std::string& line)
{
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Where a text may break into two lines: at its spaces; text without spaces in a script written without them
// (Chinese, Japanese) between any two characters; a single word of other scripts nowhere.
std::vector<std::size_t> breaks(std::string_view text)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == ' ') out.push_back(i);
    }
    if (!out.empty() || scriptOf(text, Script::SimplifiedChinese) == Script::Latin) return out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(i);   // a character starts here
    }
    return out;
}

struct Split {
    std::vector<std::string> lines;
    double width = 0;
};

// The two lines whose wider one is narrowest.
Split bestSplit(TTF_Font* font, std::string_view text, const std::vector<std::size_t>& at)
{
    Split best;
    for (std::size_t i : at) {
        const bool space = text[i] == ' ';
        std::string first(text.substr(0, i)), second(text.substr(space ? i + 1 : i));
        const double w = std::max(widthOf(font, first), widthOf(font, second));
        if (best.lines.empty() || w < best.width) best = {{std::move(first), std::move(second)}, w};
    }
    return best;
}

} // namespace

double textFloor(double size)
{
    return std::min(size, std::max(kFloor, kFloorShare * size));
}

double captionSize(double boxHeight)
{
    return std::clamp(boxHeight * 0.5, 13.0, 40.0);
}

TextLayout layoutText(FontLibrary& fonts, std::string_view text, double boxWidth, double boxHeight, double size)
{
    TextLayout layout;
    layout.size = size;
    if (text.empty()) return layout;
    const std::vector<std::size_t> splits = breaks(text);
    const double floor = textFloor(size);
    // From the size asked down to the floor, one stage unit a step; the floor is always tried last.
    for (double s = size;; s = std::max(floor, s - 1)) {
        TTF_Font* font = fonts.fontFor(text, static_cast<int>(std::lround(s)));
        if (!font) return {size, {std::string(text)}, 0, 0, 0, true};
        const double lineHeight = TTF_FontHeight(font), skip = TTF_FontLineSkip(font);
        const double slack = kHeightSlack * s;
        layout.size = s;
        layout.lines = {std::string(text)};
        layout.width = widthOf(font, layout.lines[0]);
        layout.height = lineHeight;
        layout.lineSkip = skip;
        layout.fits = layout.width <= boxWidth && lineHeight <= boxHeight + slack;
        if (layout.fits) return layout;
        if (!splits.empty() && skip + lineHeight <= boxHeight + slack) {
            Split two = bestSplit(font, text, splits);
            if (two.width <= boxWidth || s <= floor) {
                layout.lines = std::move(two.lines);
                layout.width = two.width;
                layout.height = skip + lineHeight;
                layout.fits = two.width <= boxWidth;
                if (layout.fits) return layout;
            }
        }
        if (s <= floor) return layout;
    }
}

} // namespace platform::sdl
