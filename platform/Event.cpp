#include "platform/Event.h"

#include "platform/detail/RuntimeImpl.h"

#include <cstdio>

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type(std::move(type)), bubbles(bubbles), cancelable(cancelable)
{
}

std::unique_ptr<Event> Event::clone() const
{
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

MouseEvent::MouseEvent(std::string type, double stageX, double stageY)
    : Event(std::move(type), true, false), stageX(stageX), stageY(stageY)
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
    s.pop_back();
    return s + coords;
}

} // namespace platform
