#pragma once
// SVG files of the asset library, checked at load without rasterising them: the file must be a regular file
// inside the assets folder, of bounded size, whose root element is <svg> with a usable size.
#include "platform/Picture.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {
namespace files {
class RealFolder;
}

// Larger files are a mistake in the assets (or not drawings): hand-drawn art for a 1024 x 768 stage is far
// smaller.
constexpr std::size_t kMaxSvgBytes = 4 * 1024 * 1024;

// What a drawing may hold, so that rasterising it is bounded in time and memory at any size it is drawn.
// The rasteriser's work grows with the elements (each is filled over the rows it covers), the points of the
// paths (a curve is cut into up to a thousand segments), the dashes of dashed outlines (each is a shape of
// its own) and how far the shapes reach (a curve's segments grow with its size). Hand-drawn art holds a
// small fraction of each.
struct SvgLimits {
    std::size_t elements = 500;       // start tags, the root's included
    std::size_t pathNumbers = 4'000;  // numbers in every path's "d" and every polyline's "points"
    // Every coordinate and length lies within the viewBox grown by this many of its sides on every side.
    double reach = 2;
    // Transforms together magnify by at most this (the product of every scale above 1 in the file).
    double magnification = 64;
    // A dash pattern repeats at no less than a pixel of the picture at its own size, and the dashes of every
    // path and shape outline, were each as long as the viewBox's diagonal, number at most this.
    double dashes = 100'000;
};

// Whether a document stays within `limits`: false with the reason (naming the limit and its value) when
// not. Reads the text as a superset of what the rasteriser reads: every "<" before a letter is an element,
// every attribute anywhere counts, whether or not the rasteriser would reach it.
bool svgWithinLimits(const std::string& text, std::string& problem, const SvgLimits& limits = {});
// The elements as svgWithinLimits counts them.
std::size_t svgElementCount(const std::string& text);

// Checks dir / picture.file and fills picture.folder, path, svgWidth, svgHeight and svgElements. Returns false with a
// reason (no such file, not a regular file, outside the assets folder, too large, not an SVG, no size, past
// the limits) when it cannot.
bool inspectSvg(const std::filesystem::path& dir, Picture& picture, std::string& problem);
// The same for many pictures of one folder, resolved once.
bool inspectSvg(const files::RealFolder& folder, Picture& picture, std::string& problem);
// The text of a picture inspectSvg passed, read again with the same checks (the file may have been changed
// or replaced since): false with the reason in plain words when it fails them now.
bool readSvg(const Picture& picture, std::string& text, std::string& problem);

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
// The same for a window of the picture, `width` x `height` from (`left`, `top`), in the document's own size.
std::string svgWindow(const std::string& text, double left, double top, double width, double height);

} // namespace platform
