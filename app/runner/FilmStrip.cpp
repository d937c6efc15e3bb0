#include "app/runner/FilmStrip.h"

#include <algorithm>
#include <array>
#include <string>

namespace gnorp {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kInk{0x2b, 0x21, 0x40}, kPaper{0xff, 0xf8, 0xe7}, kTomato{0xef, 0x5b, 0x4c}, kGood{0x3f, 0xb5, 0x6b};

// Digits of three by five cells, a row of three bits each, top row first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};
constexpr int kCell = 2;   // a digit's cell in pixels: digits 6 x 10

class Canvas {
public:
    Canvas(int width, int height) : picture_{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)}
    {
        fill(0, 0, width, height, kInk);
    }

    void fill(int x0, int y0, int w, int h, Rgb c)
    {
        for (int y = std::max(y0, 0); y < std::min(y0 + h, picture_.height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x0 + w, picture_.width); ++x) {
                std::uint8_t* p = &picture_.rgba[(std::size_t(y) * picture_.width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        }
    }

    // Copies a picture of the strip's size in; a picture of another size (a drawer that could not honour it)
    // is copied as far as it fits.
    void paste(int x0, int y0, const StagePicture& from)
    {
        const int w = std::min(from.width, FilmStrip::kWidth), h = std::min(from.height, FilmStrip::kHeight);
        for (int y = 0; y < h; ++y) {
            std::copy_n(&from.rgba[std::size_t(y) * from.width * 4], std::size_t(w) * 4,
                        &picture_.rgba[(std::size_t(y0 + y) * picture_.width + x0) * 4]);
        }
    }

    void number(int x0, int y0, std::uint64_t n, Rgb c)
    {
        for (char d : std::to_string(n)) {
            const auto& rows = kDigits[std::size_t(d - '0')];
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (rows[std::size_t(row)] & (4 >> col)) fill(x0 + col * kCell, y0 + row * kCell, kCell, kCell, c);
                }
            }
            x0 += 4 * kCell;
        }
    }

    StagePicture take() { return std::move(picture_); }

private:
    StagePicture picture_;
};

} // namespace

FilmStrip::FilmStrip(std::uint64_t every, std::uint64_t from, std::optional<std::uint64_t> to)
    : every_(std::max<std::uint64_t>(every, 1)), from_(from), to_(to)
{
}

bool FilmStrip::wants(std::uint64_t tick)
{
    // A frame at stage frame rate 0 runs no tick: the picture of that tick is already taken or passed.
    if (lastAsked_ == tick) return false;
    lastAsked_ = tick;
    if (tick < from_) inputSince_ = eventSince_ = false;   // what came before the sheet is not marked on it
    if (tick < from_ || (to_ && tick > *to_) || (tick - from_) % every_ != 0) return false;
    if (frames_.size() >= kMaxFrames) {
        ++leftOut_;
        return false;
    }
    return true;
}

void FilmStrip::add(std::uint64_t tick, StagePicture picture)
{
    frames_.push_back({tick, inputSince_, eventSince_, std::move(picture)});
    inputSince_ = eventSince_ = false;
}

StagePicture FilmStrip::sheet() const
{
    const int count = std::max<int>(int(frames_.size()), 1);
    const int columns = std::min(count, kColumns), rows = (count + kColumns - 1) / kColumns;
    const int cellW = kWidth + kGap, cellH = kHeight + kBand + kGap;
    Canvas canvas(kGap + columns * cellW, kGap + rows * cellH);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        const int x = kGap + int(i % kColumns) * cellW, y = kGap + int(i / kColumns) * cellH;
        canvas.paste(x, y, f.picture);
        const int band = y + kHeight, mid = band + (kBand - 5 * kCell) / 2;
        canvas.number(x + 4, mid, f.tick, kPaper);
        if (f.input) canvas.fill(x + kWidth - 12, mid, 10, 10, kTomato);
        if (f.event) canvas.fill(x + kWidth - 26, mid, 10, 10, kGood);
    }
    return canvas.take();
}

} // namespace gnorp
