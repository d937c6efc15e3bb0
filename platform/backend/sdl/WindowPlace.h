#pragma once
// The window's size, place and fullscreen state, kept beside the store (window.json) from one session to the
// next, and the rules that turn what was kept into a place to open at on the displays there are now.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Area&) const = default;
};

struct WindowPlace {
    Area windowed;             // the window's place and size when not fullscreen, in screen pixels
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

// window.json: {"format":"gnorp-window","version":1,"x":X,"y":Y,"width":W,"height":H,"fullscreen":B}
class WindowPlaceFile {
public:
    static constexpr const char* kFileName = "window.json";
    explicit WindowPlaceFile(std::filesystem::path file) : file_(std::move(file)) {}

    // What was kept; nothing for a first run (no file, no problem) or a file that is not a window place
    // (`problem` says why; the file is simply overwritten by the next save).
    std::optional<WindowPlace> load(std::string& problem) const;
    // Writes atomically; false with `problem` set when it cannot.
    bool save(const WindowPlace& place, std::string& problem) const;

private:
    std::filesystem::path file_;
};

// Where to open: the kept place when, its size limited to a display's usable area, at least 100 x 100 pixels
// of it lie on that display; else `fallback` (the first run's place). The size is never below the minimum.
Area placeToOpen(const std::optional<WindowPlace>& kept, const std::vector<Area>& displays, Area fallback, int minW,
                 int minH);

} // namespace platform::sdl
