#pragma once
// The device's extensions as the desktop keeps them between frames: every score the game submits goes into
// the score book beside the saves (the leaderboard lists them); a link the game opens shows its panel once
// the game's handler is over, as the device leaves the app after the call returns; a save that fails, and
// saving that works again, is said once. What the overlays show comes from here.
#include "platform/backend/sdl/Overlays.h"
#include "platform/backend/sdl/ScoreBook.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace platform {
class Runtime;
}

namespace platform::sdl {

class DesktopInput;

class DesktopExtensions {
public:
    // Loads the score book of the store directory and takes the runtime's links. Messages for the player
    // (a leaderboard reset, a score or a save that could not be kept) go to `messages`, one line each.
    DesktopExtensions(Runtime& runtime, DesktopInput& input, const std::filesystem::path& storeDirectory,
                      std::ostream& messages);
    ~DesktopExtensions();
    DesktopExtensions(const DesktopExtensions&) = delete;
    DesktopExtensions& operator=(const DesktopExtensions&) = delete;

    // Between ticks, never from inside the game's own handler: takes up what the ticks left.
    void update();
    // The program ends (the window closed, or it was asked to end): a save that failed is tried once more,
    // and what became of it is said.
    void close();
    Overlays overlays() const;

private:
    void say(const std::string& line) const;

    Runtime& runtime_;
    DesktopInput& input_;
    std::ostream& messages_;
    ScoreBook scores_;
    std::size_t scoresSeen_ = 0;   // of the runtime's submitted scores, those already in the book
    SaveNotices saveNotices_;
    const std::string player_;
    std::string openedLink_;       // a link the game opened since the last update
};

} // namespace platform::sdl
