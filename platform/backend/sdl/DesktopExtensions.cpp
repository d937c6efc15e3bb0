/*
 * Moves what the game left in the runtime during its ticks to the places the player sees. The link
 * handler only stores the address, and update() later passes it to the input, then reports on
 * saves and books new scores. overlays() gathers the runtime's state, the book, the player's name
 * and the open link for drawing.
 */
#include "platform/backend/sdl/DesktopExtensions.h"

#include "platform/Runtime.h"
#include "platform/backend/sdl/DesktopInput.h"

#include <ostream>

namespace platform::sdl {

DesktopExtensions::DesktopExtensions(Runtime& runtime, DesktopInput& input, const std::filesystem::path& storeDirectory,
                                     std::ostream& messages)
    : runtime_(runtime), input_(input), messages_(messages), scores_(storeDirectory / ScoreBook::kFileName),
      player_(desktopPlayerName())
{
    std::string problem;
    scores_.load(problem);
    if (!problem.empty()) say("leaderboard reset: " + problem);
    runtime_.setUrlOpener([this](const std::string& url) { openedLink_ = url; });
}

DesktopExtensions::~DesktopExtensions()
{
    // The handler captured `this`, and the runtime is only referenced here, so it must not keep
    // the handler.
    runtime_.setUrlOpener({});
}

void DesktopExtensions::update()
{
    if (!openedLink_.empty()) {
        input_.showLink(std::move(openedLink_));
        // A moved-from string may hold anything; clearing it keeps the next update from showing
        // the link again.
        openedLink_.clear();
    }
    if (const std::string said = saveNotices_.update(runtime_.saves()); !said.empty()) say(said);
    const auto& submitted = runtime_.gameCenter().submitted;
    if (submitted.size() > scoresSeen_) {
        std::string problem;
        // A read-only store keeps this run's scores in memory only, as it keeps the progress; that was said.
        if (!scores_.add({submitted.begin() + static_cast<std::ptrdiff_t>(scoresSeen_), submitted.end()}, problem) &&
            runtime_.storeAccess() == StoreAccess::ReadWrite) {
            say(problem);
        }
        // Advances even when add() failed, so the same scores are not offered and reported every
        // update. With 3 seen and 5 submitted, entries 3 and 4 go in and this becomes 5.
        scoresSeen_ = submitted.size();
    }
}

void DesktopExtensions::close()
{
    // Retried before the notices are asked, so they report the outcome of this last attempt.
    if (SharedObject::retryUnsaved() == FlushStatus::Failed) {
        say("closing with progress unsaved: " + runtime_.saves().file + ": " + runtime_.saves().problem);
        return;
    }
    if (const std::string said = saveNotices_.update(runtime_.saves()); !said.empty()) say(said);
}

Overlays DesktopExtensions::overlays() const
{
    Overlays o = Overlays::from(runtime_, scores_.scores());
    o.player = player_;
    o.link = input_.link();
    return o;
}

void DesktopExtensions::say(const std::string& line) const
{
    messages_ << "gnorp: " << line << '\n';
}

} // namespace platform::sdl
