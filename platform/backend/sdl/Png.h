#pragma once
// Screenshots on disk: the picture is encoded to memory by libpng (platform/PngFile.h) and reaches the file
// system in one write, here.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::sdl {

// rgba holds height rows of `stride` bytes, each starting with width pixels of R, G, B, A. On failure returns
// false and sets error to a message naming the file.
bool writePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba,
              std::size_t stride, std::string& error);

} // namespace platform::sdl
