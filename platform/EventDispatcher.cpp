/*
 * Keeps each dispatcher's listeners in registration order and runs them synchronously, first on
 * the target and then up the parent path. Handlers may add or remove listeners, or destroy
 * dispatchers, in the middle of a dispatch. Shared entries with a removed flag and a shared
 * liveness token let the loops notice this without touching freed memory. Enter-frame listeners
 * are also handed to the runtime when they are registered.
 */
#include "platform/EventDispatcher.h"

#include "platform/DisplayObject.h"
#include "platform/Errors.h"
#include "platform/detail/RuntimeImpl.h"

#include <algorithm>
#include <cstdio>
#include <cxxabi.h>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using AliveToken = std::shared_ptr<bool>;

// Keeps a node of the dispatch path alive: display objects by a strong reference, other dispatchers
// (owned by game objects) by their liveness token only.
struct PathNode {
    EventDispatcher* node = nullptr;
    std::shared_ptr<DisplayObject> hold;
    AliveToken alive;
    // Reads the shared flag and not the node, so it can be asked after the dispatcher is
    // destroyed.
    bool live() const { return *alive; }
};


} // namespace

std::string detail::shortClassName(const std::type_info& type)
{
    // The demangler allocates its result with malloc, hence the free below, which also accepts the
    // null of a failed call; the raw type name then stands in.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Strip namespaces, but not inside template arguments.
    auto cut = name.rfind("::", name.find('<'));
    // With "platform::MouseEvent" the cut is 8 and the name starts at 10. With "a::B<c::D>" the
    // search starts at the "<" and goes backwards, giving "B<c::D>".
    if (cut != std::string::npos) name = name.substr(cut + 2);
    return name;
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    *alive_ = false;
    // Others may still share these entries, such as a snapshot in runListeners; the flag tells
    // them that the registration is over.
    for (auto& entry : entries_) entry->removed = true;
}

void EventDispatcher::addEventListener(const std::string& type, ListenerKey key, Handler handler, Condition condition)
{
    for (const auto& entry : entries_) {
        // The new handler and condition are dropped here, so replacing a condition takes a removal
        // first, which moves the listener to the end.
        if (entry->type == type && entry->key == key) return;   // already registered: keeps its place
    }
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->key = key;
    entry->handler = std::move(handler);
    entry->condition = std::move(condition);
    entry->dispatcher = this;
    entries_.push_back(entry);
    if (type == Event::ENTER_FRAME) {
        // A registration made while the runtime is torn down (objects destroyed at exit) never runs.
        if (Runtime* rt = detail::runtimeUnlessTearingDown()) rt->impl().registerEnterFrame(entry);
    }
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerKey key)
{
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->type == type && e->key == key; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    // Erasing releases only this list's reference. A dispatch in progress may still hold the
    // entry, which is why it is flagged first.
    entries_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type, ListenerKey key) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->type == type && e->key == key; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

// Runs the conditions of matching listeners until one holds, so a condition should be cheap and
// free of side effects.
bool EventDispatcher::answers(const std::string& type) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->type == type && (!e->condition || e->condition());
    });
}

bool EventDispatcher::hasListenerOf(const void* owner) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->key.owner == owner; });
}

std::string EventDispatcher::className() const
{
    return detail::shortClassName(typeid(*this));
}

void EventDispatcher::runListeners(Event& event)
{
    // The node's list as it is when the event reaches it: listeners added meanwhile wait for the next
    // event; those removed before their turn are skipped.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& entry : entries_) {
        if (entry->type == event.type) snapshot.push_back(entry);
    }
    if (snapshot.empty()) return;
    // A handler may destroy this dispatcher, and alive_ with it. The local copy keeps the flag
    // readable, and it is checked before each use of this.
    AliveToken alive = alive_;
    auto where = [&event] { return event.type + " listener"; };
    for (const auto& entry : snapshot) {
        if (!*alive) return;
        if (entry->removed) continue;
        // Set again for each listener, because a handler that dispatches the same event elsewhere
        // changes it.
        event.currentTarget = this;
        // A recoverable error ends only this handler; the loop goes on to the next entry.
        runGuarded(where, [&] { entry->handler(event); });
    }
}

bool EventDispatcher::dispatchEvent(Event& event)
{
    // Written before any listener runs, so events dispatched by handlers appear after this one in
    // the trace.
    if (event.traced()) {
        Runtime* rt = detail::currentRuntime();
        if (rt && rt->trace().enabled()) rt->trace().emit({{"ev", event.type}, {"from", className()}});
    }
    // The bubble path is fixed now; handlers that re-parent or remove objects do not change it.
    auto pathNode = [](EventDispatcher* d) {
        PathNode n;
        n.node = d;
        // The lock gives null for a display object that no shared_ptr owns; such a node is guarded
        // by its token alone.
        if (auto* display = d->displayObjectOrNull()) n.hold = display->weak_from_this().lock();
        n.alive = d->alive_;
        return n;
    };
    std::vector<PathNode> path;
    path.push_back(pathNode(this));
    if (event.bubbles) {
        for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) path.push_back(pathNode(p));
    }

    event.target = this;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A node destroyed by an earlier handler is passed over, and the event still reaches the
        // ancestors after it.
        if (!path[i].live()) continue;
        event.eventPhase = i == 0 ? EventPhase::AtTarget : EventPhase::Bubbling;
        event.currentTarget = path[i].node;
        path[i].node->runListeners(event);
    }
    return true;
}

void throwWrongEventClass(const Event& e, const char* wanted)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(wanted, nullptr, nullptr, &status);
    std::string wantedName = status == 0 && demangled ? demangled : wanted;
    std::free(demangled);
    // The type thrown is one that runGuarded catches, so a handler registered for the wrong event
    // class loses only its own call. Unlike in shortClassName, the wanted name keeps its
    // namespaces.
    throw ArgumentError("a handler of " + wantedName + " received " + e.toString());
}

void reportListenerOfGoneOwner([[maybe_unused]] const Event& e, [[maybe_unused]] const std::type_info& owner)
{
#ifndef NDEBUG
    std::fprintf(stderr, "gnorp: a %s listener of a destroyed %s was skipped: its owner never removed it\n",
                 e.type.c_str(), detail::shortClassName(owner).c_str());
#endif
}

} // namespace platform
