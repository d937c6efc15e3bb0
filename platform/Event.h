#pragma once
// Events: the base event, mouse events and the phases of a dispatch.
#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    // Set by the dispatcher while the event travels; read by handlers.
    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    EventPhase eventPhase = EventPhase::None;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    // A fresh event of the same class and type, not yet dispatched.
    virtual std::unique_ptr<Event> clone() const;
    // "[Event type="x" bubbles=false cancelable=false eventPhase=2]", with the class name of the event.
    virtual std::string toString() const;
    // True for the game's own events: every dispatch of such an event is written to the trace as
    // {"ev": type, "from": <class of the dispatcher>}.
    virtual bool traced() const { return false; }

protected:
    std::string formatToString(const std::string& className) const;
};

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_UP = "mouseUp";

    // Mouse events bubble.
    MouseEvent(std::string type, double stageX, double stageY);

    // Stage units: the authored 1024 x 768 stage, with the window's scaling removed.
    double stageX = 0;
    double stageY = 0;

    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;
};

} // namespace platform
