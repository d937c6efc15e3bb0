#pragma once
// Tests decode pictures through the same library the program writes them with, to check their size and
// pixels.
#include "platform/PngFile.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace pngtest {

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t rgbAt(int x, int y) const
    {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

inline Decoded decode(const std::vector<std::uint8_t>& bytes)
{
    platform::Picture picture;
    std::string problem;
    if (!platform::decodePng(bytes, picture, problem)) throw std::runtime_error(problem);
    return {picture.width, picture.height, picture.rgba.copy()};
}

// The same for a PNG file.
inline Decoded decodeFile(const std::filesystem::path& file)
{
    platform::Picture picture;
    std::string problem;
    if (!platform::readPng(file, picture, problem)) throw std::runtime_error(file.string() + ": " + problem);
    return {picture.width, picture.height, picture.rgba.copy()};
}

} // namespace pngtest
