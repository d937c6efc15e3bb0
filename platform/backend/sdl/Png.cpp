#include "platform/backend/sdl/Png.h"

#include "platform/SafeFile.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace platform::sdl {
namespace {

const std::array<std::uint32_t, 256>& crcTable()
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putBE32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data)
{
    putBE32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The chunk CRC covers the type and the data, not the length.
    putBE32(out, crc32({out.data() + typeAt, out.size() - typeAt}));
}

// Deflate's bit stream: values least significant bit first, Huffman codes most significant bit first.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void bits(std::uint32_t value, int count)
    {
        acc_ |= static_cast<std::uint64_t>(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    void code(std::uint32_t code, int length)
    {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        bits(reversed, length);
    }
    void finish()
    {
        if (used_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of deflate (RFC 1951, 3.2.6).
void literalOrLength(BitWriter& w, int symbol)
{
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + symbol - 280, 8);
}

constexpr int kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
                             257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void match(BitWriter& w, int length, int distance)
{
    int li = 28;
    while (kLengthBase[li] > length) --li;
    literalOrLength(w, 257 + li);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[li]), kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.code(static_cast<std::uint32_t>(di), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistBase[di]), kDistExtra[di]);
}

// One final block with fixed codes. Candidate matches: the previous pixel and the same spot a row up.
void deflateFixed(const std::vector<std::uint8_t>& raw, std::size_t rowBytes, std::vector<std::uint8_t>& out)
{
    BitWriter w(out);
    w.bits(1, 1);   // BFINAL
    w.bits(1, 2);   // BTYPE 01: fixed Huffman codes
    const std::size_t distances[] = {4, rowBytes};
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t bestLen = 0, bestDist = 0;
        for (std::size_t d : distances) {
            if (d > i || d > 32768) continue;
            std::size_t len = 0;
            while (len < 258 && i + len < raw.size() && raw[i + len] == raw[i + len - d]) ++len;
            if (len > bestLen) {
                bestLen = len;
                bestDist = d;
            }
        }
        if (bestLen >= 3) {
            match(w, static_cast<int>(bestLen), static_cast<int>(bestDist));
            i += bestLen;
        } else {
            literalOrLength(w, raw[i]);
            ++i;
        }
    }
    literalOrLength(w, 256);   // end of block
    w.finish();
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc)
{
    const auto& table = crcTable();
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler)
{
    constexpr std::uint32_t kMod = 65521;
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    // 5552 is the longest run whose sums cannot overflow 32 bits before the modulo.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride,
                                    PngCompression compression)
{
    if (width <= 0 || height <= 0) throw std::invalid_argument("png: image size must be positive");
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (stride < rowBytes) throw std::invalid_argument("png: stride shorter than a row");

    // Raw scanlines, each with filter type 0 (none).
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * stride;
        raw.insert(raw.end(), row, row + rowBytes);
    }

    // zlib: CMF/FLG for deflate with a 32 KiB window and no dictionary, the deflate data, then the Adler-32
    // of the raw data. Stored blocks hold at most 65535 bytes (their length field is 16 bits).
    std::vector<std::uint8_t> z;
    z.push_back(0x78);
    z.push_back(0x01);
    if (compression == PngCompression::Fast) {
        z.reserve(raw.size() / 16 + 64);
        deflateFixed(raw, rowBytes + 1, z);
    } else {
        z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
        std::size_t at = 0;
        do {
            const std::size_t len = std::min<std::size_t>(65535, raw.size() - at);
            const bool last = at + len == raw.size();
            z.push_back(last ? 1 : 0);   // BFINAL, BTYPE 00
            z.push_back(static_cast<std::uint8_t>(len));
            z.push_back(static_cast<std::uint8_t>(len >> 8));
            z.push_back(static_cast<std::uint8_t>(~len));
            z.push_back(static_cast<std::uint8_t>(~len >> 8));
            z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                     raw.begin() + static_cast<std::ptrdiff_t>(at + len));
            at += len;
        } while (at < raw.size());
    }
    putBE32(z, adler32(raw));

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    putBE32(ihdr, static_cast<std::uint32_t>(width));
    putBE32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});   // 8 bits, RGBA, deflate, adaptive filtering, no interlace
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", z);
    putChunk(png, "IEND", {});
    return png;
}

bool writePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba,
              std::size_t stride, std::string& error, PngCompression compression)
{
    const auto bytes = encodePng(width, height, rgba, stride, compression);
    try {
        files::writeRegular(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, files::Access::Shared,
                            files::Durable::No);
    } catch (const files::FileError& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    return true;
}

} // namespace platform::sdl
