#pragma once
// A minimal PNG writer: 8-bit RGBA, no filtering, and a zlib stream made here, without a compression library:
// either stored (uncompressed) deflate blocks, or one block of fixed Huffman codes whose matches only look
// one pixel back and one row up. The placeholder look is flat colour, so that is enough to shrink a
// 3 MB stage picture to a few dozen kilobytes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform::sdl {

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

enum class PngCompression { Stored, Fast };

// rgba holds height rows of `stride` bytes, each starting with width pixels of R, G, B, A.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride,
                                    PngCompression compression = PngCompression::Fast);

// Writes the image to path; on failure returns false and sets error to a message naming the file.
bool writePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba,
              std::size_t stride, std::string& error, PngCompression compression = PngCompression::Fast);

} // namespace platform::sdl
