#include "core/AllEvents.h"

AllEvents::AllEvents(std::string type, bool bubbles, bool cancelable)
    : platform::Event(std::move(type), bubbles, cancelable)
{
}

std::unique_ptr<platform::Event> AllEvents::clone() const
{
    return std::make_unique<AllEvents>(type, bubbles, cancelable);
}

std::string AllEvents::toString() const { return formatToString("AllEvents"); }
