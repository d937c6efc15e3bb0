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

Rect labelBox(const Rect& r)
{
    const double px = std::min(8.0, r.width * 0.06), py = std::min(3.0, r.height * 0.08);
    return {r.x + px, r.y + py, r.width - 2 * px, r.height - 2 * py};
}

TextLayout layoutText(FontLibrary& fonts, std::string_view text, double boxWidth, double boxHeight, double size)
{
    if (text.empty()) return {size, {}, 0, 0, 0, true};
    const std::vector<std::size_t> splits = breaks(text);
    bool noFont = false;
    // The text at one size: on one line if it fits, else on two where the box holds two and that is narrower.
    auto at = [&](double s) {
        TextLayout l{s, {std::string(text)}, 0, 0, 0, false};
        TTF_Font* font = fonts.fontFor(text, static_cast<int>(std::lround(s)));
        if (!font) {
            noFont = true;
            return l;
        }
        const double lineHeight = TTF_FontHeight(font), slack = kHeightSlack * s;
        l.lineSkip = TTF_FontLineSkip(font);
        l.width = widthOf(font, l.lines[0]);
        l.height = lineHeight;
        l.fits = l.width <= boxWidth && lineHeight <= boxHeight + slack;
        if (l.fits || splits.empty() || l.lineSkip + lineHeight > boxHeight + slack) return l;
        Split two = bestSplit(font, text, splits);
        if (two.width >= l.width) return l;
        l.lines = std::move(two.lines);
        l.width = two.width;
        l.height = l.lineSkip + lineHeight;
        l.fits = two.width <= boxWidth;
        return l;
    };
    TextLayout best = at(size);
    if (noFont) return {size, {std::string(text)}, 0, 0, 0, true};
    const double floor = textFloor(size);
    if (best.fits || size <= floor) return best;
    // The largest whole size between the floor and the size asked that fits; the floor itself when none does.
    int lo = static_cast<int>(std::ceil(floor)), hi = static_cast<int>(std::ceil(size)) - 1;
    TextLayout low = at(lo);
    if (!low.fits) return at(floor);
    best = std::move(low);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (TextLayout l = at(mid); l.fits) {
            best = std::move(l);
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

} // namespace platform::sdl
