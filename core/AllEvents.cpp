/*
 * Builds, copies and prints the event; clone runs the constructor again on type, bubbles and
 * cancelable alone.
 */
#include "core/AllEvents.h"

AllEvents::AllEvents(std::string eventType, bool bubbling, bool canCancel)
    : platform::Event(std::move(eventType), bubbling, canCancel)
{
}

std::unique_ptr<platform::Event> AllEvents::clone() const
{
    return std::make_unique<AllEvents>(type, bubbles, cancelable);
}

std::string AllEvents::toString() const { return formatToString("AllEvents"); }
