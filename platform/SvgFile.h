#pragma once
// SVG files of the asset library, checked at load without rasterising them: the file must be a regular file
// inside the assets folder, of bounded size, whose root element is <svg> with a usable size.
#include "platform/Picture.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// Larger files are a mistake in the assets (or not drawings): hand-drawn art for a 1024 x 768 stage is far
// smaller.
constexpr std::size_t kMaxSvgBytes = 4 * 1024 * 1024;

// Checks dir / picture.file and fills picture.path, svgWidth and svgHeight. Returns false with a reason (no
// such file, not a regular file, outside the assets folder, too large, not an SVG, no size) when it cannot.
bool inspectSvg(const std::filesystem::path& dir, Picture& picture, std::string& problem);

// The size an SVG document gives itself: numeric width and height (in px or without unit) when both are
// there, else the viewBox's. False when it has neither, or when they are not positive.
bool svgSize(const std::string& text, double& width, double& height, std::string& problem);

// A rectangle of an SVG's user space (its viewBox).
struct SvgView {
    double x = 0, y = 0, width = 0, height = 0;
};

// The document narrowed to a horizontal strip of its picture: `height` tall from `top` down, both in the
// document's own size (the units of svgSize). The root element's width, height and viewBox say so (and its
// preserveAspectRatio goes); every other attribute and all content are kept, so the strip rasterised at the
// whole picture's scale is exactly those rows of the whole. Empty when the document cannot be cut so: its
// size is unreadable or in other units than pixels, or its viewBox has other proportions than its size.
std::string svgStrip(const std::string& text, double top, double height);

} // namespace platform
