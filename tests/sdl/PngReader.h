#pragma once
// A reader for exactly what the PNG writer produces (RGBA8, stored deflate blocks, filter 0), checking
// every CRC, the zlib header, each block's length against its complement and the Adler-32. Tests decode
// pictures with it to check their size and pixels.
#include "platform/backend/sdl/Png.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pngtest {

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    int idatBlocks = 0;
    std::uint32_t rgbAt(int x, int y) const
    {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

inline std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    if (at + 4 > b.size()) throw std::runtime_error("truncated");
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

inline Decoded decode(const std::vector<std::uint8_t>& png)
{
    static const std::uint8_t kSig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(kSig, kSig + 8, png.begin())) throw std::runtime_error("bad signature");
    Decoded d;
    std::vector<std::uint8_t> z;
    bool ended = false;
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t len = be32(png, at);
        if (at + 12 + len > png.size()) throw std::runtime_error("chunk overruns the file");
        const std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
        const std::uint32_t crc = be32(png, at + 8 + len);
        if (crc != platform::sdl::crc32({png.data() + at + 4, len + 4})) throw std::runtime_error("bad CRC in " + type);
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            d.width = static_cast<int>(be32(png, data));
            d.height = static_cast<int>(be32(png, data + 4));
            if (png[data + 8] != 8 || png[data + 9] != 6) throw std::runtime_error("not RGBA8");
        } else if (type == "IDAT") {
            z.insert(z.end(), png.begin() + static_cast<long>(data), png.begin() + static_cast<long>(data + len));
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (!ended) throw std::runtime_error("no IEND");
    if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) throw std::runtime_error("bad zlib header");
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size()) throw std::runtime_error("truncated deflate");
        last = z[at] & 1;
        if ((z[at] >> 1) != 0) throw std::runtime_error("not a stored block");
        const unsigned len = z[at + 1] | (z[at + 2] << 8);
        const unsigned nlen = z[at + 3] | (z[at + 4] << 8);
        if ((len ^ 0xFFFF) != nlen) throw std::runtime_error("stored length and complement disagree");
        at += 5;
        if (at + len > z.size()) throw std::runtime_error("stored block overruns");
        raw.insert(raw.end(), z.begin() + static_cast<long>(at), z.begin() + static_cast<long>(at + len));
        at += len;
        ++d.idatBlocks;
    }
    if (be32(z, at) != platform::sdl::adler32(raw)) throw std::runtime_error("bad Adler-32");
    const std::size_t row = static_cast<std::size_t>(d.width) * 4 + 1;
    if (raw.size() != row * static_cast<std::size_t>(d.height)) throw std::runtime_error("wrong amount of pixel data");
    for (int y = 0; y < d.height; ++y) {
        if (raw[y * row] != 0) throw std::runtime_error("unexpected filter");
        d.rgba.insert(d.rgba.end(), raw.begin() + static_cast<long>(y * row + 1), raw.begin() + static_cast<long>((y + 1) * row));
    }
    return d;
}

} // namespace pngtest
