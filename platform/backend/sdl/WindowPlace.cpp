/*
 * Keeps a window's place as a small JSON file and picks the rectangle to open at. Loading checks
 * the format and version first, then the range of each number before narrowing it to int, and
 * gives up at the first bad field with a message naming the file. What was loaded may still not
 * suit the current displays, so placeToOpen tests it against them separately.
 */
#include "platform/backend/sdl/WindowPlace.h"

#include "platform/SafeFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>

namespace platform::sdl {
namespace {
constexpr const char* kFormat = "gnorp-window";
// Larger files are not a window place.
constexpr std::uintmax_t kMaxBytes = 4096;
// Beyond any screen: a size or place outside this is damage.
constexpr int kLimit = 1 << 20;
// How much of a kept window must lie on a display for it to open there: enough to see and grab.
constexpr int kGrab = 100;
} // namespace

std::optional<WindowPlace> WindowPlaceFile::load(std::string& problem) const
{
    problem.clear();
    std::string text;
    try {
        text = files::readRegular(file_, kMaxBytes);
    } catch (const files::FileError& e) {
        // A missing file leaves `problem` empty, which is how a caller tells a first run from a
        // failed read.
        if (e.code() != ENOENT) problem = file_.string() + ": " + e.what();
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, tested below.
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    auto bad = [&](const std::string& why) {
        problem = file_.string() + ": " + why;
        return std::nullopt;
    };
    if (doc.is_discarded() || !doc.is_object()) return bad("not a JSON object");
    if (doc.value("format", "") != kFormat) return bad(std::string("field \"format\" is not \"") + kFormat + "\"");
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<long long>() != 1) {
        return bad("field \"version\" is not 1");
    }
    WindowPlace place;
    // A place may be negative, as on a display left of the origin, but a size must be at least 1.
    for (auto [key, into, least] : {std::tuple{"x", &place.windowed.x, -kLimit}, {"y", &place.windowed.y, -kLimit},
                                     {"width", &place.windowed.w, 1}, {"height", &place.windowed.h, 1}}) {
        if (!doc.contains(key) || !doc[key].is_number_integer()) return bad(std::string("field \"") + key + "\" is not an integer");
        const long long v = doc[key].get<long long>();
        if (v < least || v > kLimit) return bad(std::string("field \"") + key + "\" is out of range");
        *into = static_cast<int>(v);
    }
    if (!doc.contains("fullscreen") || !doc["fullscreen"].is_boolean()) return bad("field \"fullscreen\" is not true or false");
    place.fullscreen = doc["fullscreen"].get<bool>();
    return place;
}

bool WindowPlaceFile::save(const WindowPlace& place, std::string& problem) const
{
    problem.clear();
    const nlohmann::ordered_json doc = {{"format", kFormat},          {"version", 1},
                                        {"x", place.windowed.x},      {"y", place.windowed.y},
                                        {"width", place.windowed.w},  {"height", place.windowed.h},
                                        {"fullscreen", place.fullscreen}};
    try {
        files::replaceAtomically(file_, doc.dump() + "\n");
    } catch (const files::FileError& e) {
        problem = file_.string() + ": " + e.what();
        return false;
    }
    return true;
}

Area placeToOpen(const std::optional<WindowPlace>& kept, const std::vector<Area>& displays, Area fallback, int minW,
                 int minH)
{
    // Raised before the early return, so the minimum holds for both uses of the fallback.
    fallback.w = std::max(fallback.w, minW);
    fallback.h = std::max(fallback.h, minH);
    if (!kept) return fallback;
    const Area& k = kept->windowed;
    for (const Area& d : displays) {
        // The inner max keeps clamp's bounds in order when a display is smaller than the minimum:
        // with minW 800, a 640 wide display gives 800.
        const int w = std::clamp(k.w, minW, std::max(minW, d.w));
        const int h = std::clamp(k.h, minH, std::max(minH, d.h));
        // The part of the window on this display must be big enough to grab and move.
        const int overlapW = std::min(k.x + w, d.x + d.w) - std::max(k.x, d.x);
        const int overlapH = std::min(k.y + h, d.y + d.h) - std::max(k.y, d.y);
        // The first display that passes wins. At x 1850, a window 800 wide overlaps a display
        // spanning 0 to 1920 by only 70, so that one is passed over.
        if (overlapW >= std::min(kGrab, w) && overlapH >= std::min(kGrab, h)) return {k.x, k.y, w, h};
    }
    return fallback;
}

} // namespace platform::sdl
