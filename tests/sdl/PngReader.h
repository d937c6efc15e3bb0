#pragma once
// A reader for exactly what the PNG writer produces (RGBA8, filter 0, deflate blocks that are stored or use
// the fixed Huffman codes), checking every CRC, the zlib header, each stored block's length against its
// complement, every back reference, and the Adler-32. Tests decode pictures with it to check their size and
// pixels.
#include "platform/backend/sdl/Png.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pngtest {

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    int storedBlocks = 0, fixedBlocks = 0;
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
    std::size_t bitPos = 16;   // past the zlib header
    auto bit = [&]() -> unsigned {
        if (bitPos / 8 >= z.size()) throw std::runtime_error("deflate data ends early");
        const unsigned b = (z[bitPos / 8] >> (bitPos % 8)) & 1u;
        ++bitPos;
        return b;
    };
    auto bits = [&](int n) {
        unsigned v = 0;
        for (int i = 0; i < n; ++i) v |= bit() << i;
        return v;
    };
    auto huffman = [&](int n) {   // most significant bit first
        unsigned v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | bit();
        return v;
    };
    static const int kLenBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int kDistBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (bool last = false; !last;) {
        last = bit();
        const unsigned type = bits(2);
        if (type == 0) {
            bitPos = (bitPos + 7) / 8 * 8;
            std::size_t at = bitPos / 8;
            if (at + 4 > z.size()) throw std::runtime_error("truncated deflate");
            const unsigned len = z[at] | (z[at + 1] << 8);
            const unsigned nlen = z[at + 2] | (z[at + 3] << 8);
            if ((len ^ 0xFFFF) != nlen) throw std::runtime_error("stored length and complement disagree");
            at += 4;
            if (at + len > z.size()) throw std::runtime_error("stored block overruns");
            raw.insert(raw.end(), z.begin() + static_cast<long>(at), z.begin() + static_cast<long>(at + len));
            bitPos = (at + len) * 8;
            ++d.storedBlocks;
        } else if (type == 1) {
            for (;;) {
                unsigned sym = huffman(7);
                if (sym <= 23) {
                    sym += 256;
                } else {
                    sym = (sym << 1) | bit();
                    if (sym >= 0x30 && sym <= 0xBF) sym -= 0x30;
                    else if (sym >= 0xC0 && sym <= 0xC7) sym = sym - 0xC0 + 280;
                    else sym = ((sym << 1) | bit()) - 0x190 + 144;
                }
                if (sym < 256) {
                    raw.push_back(static_cast<std::uint8_t>(sym));
                } else if (sym == 256) {
                    break;
                } else {
                    if (sym > 285) throw std::runtime_error("bad length symbol");
                    const int length = kLenBase[sym - 257] + static_cast<int>(bits(kLenExtra[sym - 257]));
                    const unsigned dsym = huffman(5);
                    if (dsym > 29) throw std::runtime_error("bad distance symbol");
                    const std::size_t dist = kDistBase[dsym] + bits(kDistExtra[dsym]);
                    if (dist > raw.size()) throw std::runtime_error("reference before the start");
                    for (int k = 0; k < length; ++k) raw.push_back(raw[raw.size() - dist]);
                }
            }
            ++d.fixedBlocks;
        } else {
            throw std::runtime_error("unexpected deflate block type");
        }
    }
    const std::size_t at = (bitPos + 7) / 8;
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
