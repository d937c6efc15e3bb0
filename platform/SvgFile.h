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

} // namespace platform
