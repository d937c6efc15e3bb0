/*
 * Builds events and makes fresh copies of them, and formats them as text for messages. A copy
 * keeps the type, flags and coordinates but drops the phase and both targets, so it can be
 * dispatched anew.
 */
#include "platform/Event.h"

#include "platform/detail/RuntimeImpl.h"

#include <cstdio>

namespace platform {

Event::Event(std::string eventType, bool bubbling, bool canCancel)
    : type(std::move(eventType)), bubbles(bubbling), cancelable(canCancel)
{
}

std::unique_ptr<Event> Event::clone() const
{
    // Copies as a plain Event, so a derived class has to override this to keep its own class and
    // fields, as MouseEvent does.
    auto copy = std::make_unique<Event>(*this);
    copy->eventPhase = EventPhase::None;
    copy->target = nullptr;
    copy->currentTarget = nullptr;
    return copy;
}

std::string Event::toString() const
{
    return formatToString(detail::shortClassName(typeid(*this)));
}

std::string Event::formatToString(const std::string& className) const
{
    return "[" + className + " type=\"" + type + "\" bubbles=" + (bubbles ? "true" : "false") +
           " cancelable=" + (cancelable ? "true" : "false") +
           " eventPhase=" + std::to_string(static_cast<int>(eventPhase)) + "]";
}

MouseEvent::MouseEvent(std::string eventType, double x, double y)
    : Event(std::move(eventType), true, false), stageX(x), stageY(y)
{
}

std::unique_ptr<Event> MouseEvent::clone() const
{
    auto copy = std::make_unique<MouseEvent>(*this);
    copy->eventPhase = EventPhase::None;
    copy->target = nullptr;
    copy->currentTarget = nullptr;
    return copy;
}

std::string MouseEvent::toString() const
{
    std::string s = formatToString(detail::shortClassName(typeid(*this)));
    char coords[96];
    std::snprintf(coords, sizeof coords, " stageX=%g stageY=%g]", stageX, stageY);
    // Drops the closing bracket of the base text; coords brings its own, so the coordinates land
    // inside the brackets.
    s.pop_back();
    return s + coords;
}

} // namespace platform
