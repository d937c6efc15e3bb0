#pragma once
// PNG files through libpng: pictures of the asset library are read with it, screenshots written with it.
#include "platform/Picture.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace platform {

// Reads a PNG of any colour type as 8-bit RGBA into picture (file, cells untouched). Returns false with a
// reason (no such file, not a PNG, damaged, too large) when it cannot; a picture of more than maxPixels pixels
// is refused from its header, before anything is decoded.
bool readPng(const std::filesystem::path& file, Picture& picture, std::string& problem,
             std::uint64_t maxPixels = std::numeric_limits<std::uint64_t>::max());
// Decodes a PNG held in memory the same way.
bool decodePng(const std::vector<std::uint8_t>& bytes, Picture& picture, std::string& problem,
               std::uint64_t maxPixels = std::numeric_limits<std::uint64_t>::max());

// rgba holds height rows of `stride` bytes, each starting with width pixels of R, G, B, A. Returns the PNG
// file's bytes; throws std::runtime_error when libpng refuses the image.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride);

} // namespace platform
