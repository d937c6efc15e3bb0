#pragma once
// How a text sits in its box: the largest size, from the one asked down to a floor, at which it stands on one
// line, or on two where the box is tall enough for them. Measured with the faces it is drawn with, in stage
// units, so the layout is the same at every window size.
#include "platform/DisplayObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

class FontLibrary;

struct TextLayout {
    double size = 0;                  // stage units
    std::vector<std::string> lines;   // one or two; none for an empty text
    double width = 0;                 // of the widest line at `size`, stage units
    double height = 0;                // of the lines' block at `size`, stage units
    double lineSkip = 0;              // from one line's top to the next one's
    bool fits = true;                 // false: even at the floor it overflows the box (drawn there, clipped)
};

// The smallest size a text is shrunk to: half the size asked, and never below 10 stage units (a text asked
// smaller than that keeps its size).
double textFloor(double size);

// The caption size of a box: half its height, between 13 and 40 stage units.
double captionSize(double boxHeight);

// Where a look's label goes: inside its rectangle, a little off the edges.
Rect labelBox(const Rect& look);

// Without a usable font every text "fits" at the size asked: nothing is drawn to overflow.
TextLayout layoutText(FontLibrary& fonts, std::string_view text, double boxWidth, double boxHeight, double size);

} // namespace platform::sdl
