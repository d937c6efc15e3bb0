#pragma once
// A picture from the asset library. A PNG is decoded once at load, as 8-bit RGBA rows; a sheet is cut into
// cells of one size, numbered in reading order from 0, and a look that is not a sheet uses the whole picture
// as its only cell. An SVG is only checked at load: the window rasterises it at the size it is shown, when it
// is first drawn, so the asset library never holds its pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Picture {
    enum class Format { Png, Svg };
    Format format = Format::Png;
    std::string file;                 // relative to the assets folder, as the asset file names it
    std::string path;                 // where the file is read from (the assets folder joined with file)
    int width = 0, height = 0;        // pixels (PNG)
    int cellWidth = 0, cellHeight = 0;
    std::vector<std::uint8_t> rgba;   // height rows of width * 4 bytes, not premultiplied (PNG)
    bool opaque = false;              // every pixel has alpha 255: nothing under the picture shows (PNG)
    double svgWidth = 0, svgHeight = 0;   // the SVG's own size in user units (width/height, else its viewBox)

    bool vector() const { return format == Format::Svg; }
    int columns() const { return cellWidth > 0 ? width / cellWidth : 0; }
    int cells() const { return cellHeight > 0 ? columns() * (height / cellHeight) : 0; }
};

// One picture of a look that changes its picture along the timeline: shown on frames from..to (1-based,
// inclusive).
struct FramePicture {
    int from = 1, to = 1;
    std::shared_ptr<const Picture> picture;
};

// The picture shown on `frame`, or null when no run covers it.
inline std::shared_ptr<const Picture> pictureOnFrame(const std::vector<FramePicture>& runs, int frame)
{
    for (const auto& run : runs) {
        if (run.from <= frame && frame <= run.to) return run.picture;
    }
    return nullptr;
}

} // namespace platform
