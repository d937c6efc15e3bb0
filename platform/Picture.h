#pragma once
// A picture from the asset library. A PNG is decoded once at load, as 8-bit RGBA rows; a sheet is cut into
// cells of one size, numbered in reading order from 0, and a look that is not a sheet uses the whole picture
// as its only cell. An SVG is only checked at load: the window rasterises it at the size it is shown, when it
// is first drawn, so the asset library never holds its pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Decoded pixel bytes, read-only and shared by every copy: one file cut into cells of several sizes, for
// several symbols, is held in memory once.
class PixelBytes {
public:
    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    PixelBytes() = default;
    explicit PixelBytes(std::vector<std::uint8_t> bytes)
        : bytes_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
    {
    }

    const std::uint8_t* data() const { return bytes_ ? bytes_->data() : nullptr; }
    std::size_t size() const { return bytes_ ? bytes_->size() : 0; }
    bool empty() const { return size() == 0; }
    std::uint8_t operator[](std::size_t i) const { return (*bytes_)[i]; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    // The same bytes in memory (not merely equal ones).
    bool sharedWith(const PixelBytes& other) const { return bytes_ && bytes_ == other.bytes_; }
    std::vector<std::uint8_t> copy() const { return {begin(), end()}; }

    friend bool operator==(const PixelBytes& a, const std::vector<std::uint8_t>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

struct Picture {
    enum class Format { Png, Svg };
    Format format = Format::Png;
    std::string file;                 // relative to the assets folder, as the asset file names it
    std::string path;                 // where the file is read from (the assets folder joined with file)
    std::string folder;               // the assets folder it must lie in (SVG)
    int width = 0, height = 0;        // pixels (PNG)
    int cellWidth = 0, cellHeight = 0;
    PixelBytes rgba;                  // height rows of width * 4 bytes, not premultiplied (PNG)
    bool opaque = false;              // every pixel has alpha 255: nothing under the picture shows (PNG)
    double svgWidth = 0, svgHeight = 0;   // the SVG's own size in user units (width/height, else its viewBox)
    std::size_t svgElements = 0;          // the SVG's elements (what its rasterisation costs per pixel)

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
