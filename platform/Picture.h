#pragma once
// A picture from the asset library: a PNG decoded once at load, as 8-bit RGBA rows. A sheet is cut into
// cells of one size, numbered in reading order from 0; a look that is not a sheet uses the whole picture as
// its only cell.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Picture {
    std::string file;                 // relative to the assets folder, as the asset file names it
    int width = 0, height = 0;        // pixels
    int cellWidth = 0, cellHeight = 0;
    std::vector<std::uint8_t> rgba;   // height rows of width * 4 bytes, not premultiplied
    bool opaque = false;              // every pixel has alpha 255: nothing under the picture shows

    int columns() const { return cellWidth > 0 ? width / cellWidth : 0; }
    int cells() const { return cellHeight > 0 ? columns() * (height / cellHeight) : 0; }
};

} // namespace platform
