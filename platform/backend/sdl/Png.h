#pragma once
// A minimal PNG writer: 8-bit RGBA, no filtering, zlib stream of stored (uncompressed) deflate blocks. Big
// files, but no compression library is needed and every viewer reads them.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform::sdl {

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

// rgba holds height rows of `stride` bytes, each starting with width pixels of R, G, B, A.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride);

// Writes the image to path; on failure returns false and sets error to a message naming the file.
bool writePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba,
              std::size_t stride, std::string& error);

} // namespace platform::sdl
