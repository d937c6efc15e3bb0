#pragma once
// `--film-strip FILE.png`: a sheet of small pictures of a scripted run, to see its in-betweens at a glance.
#include "app/runner/Play.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace gnorp {

// Pictures taken every `every` ticks from tick `from` (to tick `to` when given), laid out in frame order in
// rows of kColumns. Under each picture a band gives its tick in drawn digits (no font needed) and marks what
// happened since the picture before it: an input (a tomato square) and a game event (a green one), as the
// trace shows them (`in` and `ev` lines).
class FilmStrip {
public:
    static constexpr int kWidth = 256, kHeight = 192;   // each picture: the stage at a quarter of its size
    static constexpr int kColumns = 8;
    static constexpr int kBand = 16;                    // the band under a picture
    static constexpr int kGap = 4;                      // between pictures and around the sheet
    static constexpr std::size_t kMaxFrames = 600;      // about 120 MB of pictures; the rest is left out

    FilmStrip(std::uint64_t every, std::uint64_t from, std::optional<std::uint64_t> to);

    // Whether the picture after the ticks that reached `tick` belongs on the sheet. False once taken, and for
    // pictures past kMaxFrames (counted in leftOut()).
    bool wants(std::uint64_t tick);
    void add(std::uint64_t tick, StagePicture picture);
    void noteInput() { inputSince_ = true; }
    void noteEvent() { eventSince_ = true; }

    std::size_t frames() const { return frames_.size(); }
    std::size_t leftOut() const { return leftOut_; }
    // The whole sheet; at least one picture's place even when nothing was taken.
    StagePicture sheet() const;

private:
    struct Frame {
        std::uint64_t tick;
        bool input, event;
        StagePicture picture;
    };
    std::uint64_t every_, from_;
    std::optional<std::uint64_t> to_;
    std::optional<std::uint64_t> lastAsked_;
    std::size_t leftOut_ = 0;
    bool inputSince_ = false, eventSince_ = false;
    std::vector<Frame> frames_;
};

} // namespace gnorp
