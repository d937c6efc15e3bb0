#pragma once
// The demo's own event: traced like a game event, so golden runs show when it is dispatched.
#include "platform/Event.h"

#include <memory>
#include <string>

namespace gnorp::demo {

class DemoEvent : public platform::Event {
public:
    static constexpr const char* BOX_OPENED = "BoxOpened";
    static constexpr const char* BOX_CLOSED = "BoxClosed";

    explicit DemoEvent(std::string eventType) : Event(std::move(eventType)) {}
    std::unique_ptr<platform::Event> clone() const override { return std::make_unique<DemoEvent>(type); }
    std::string toString() const override { return formatToString("DemoEvent"); }
    bool traced() const override { return true; }
};

} // namespace gnorp::demo
