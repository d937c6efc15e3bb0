#pragma once
// Listener registration and synchronous dispatch with target and bubble phases.
#include "platform/Event.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

// What makes two registrations "the same listener": the object that owns the handler and the handler itself.
// std::function is not comparable, so a member function is identified by its owner and the bytes of its
// pointer-to-member; other callables by an owner pointer and a caller-chosen tag.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> fn{};

    template <class C, class M>
    static ListenerKey of(const C* owner, M C::*member)
    {
        static_assert(sizeof(member) <= sizeof(ListenerKey::fn), "pointer-to-member larger than expected");
        ListenerKey k;
        k.owner = owner;
        std::memcpy(k.fn.data(), &member, sizeof(member));
        return k;
    }
    static ListenerKey tagged(const void* owner, std::size_t tag)
    {
        ListenerKey k;
        k.owner = owner;
        std::memcpy(k.fn.data(), &tag, sizeof(tag));
        return k;
    }
    bool operator==(const ListenerKey&) const = default;
};

using Handler = std::function<void(Event&)>;

class DisplayObject;

// A listener whose owner was destroyed without removing it was skipped; the debug build says so on stderr.
void reportListenerOfGoneOwner(const Event& e, const std::type_info& owner);

class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // obj.addEventListener(MouseEvent::MOUSE_DOWN, this, &Level5::clickHer);
    // The handler may take Event& or any class derived from it (MouseEvent&); a registration that is already
    // present (same type, owner and member) is a no-op and keeps its place.
    template <class C, class E>
    void addEventListener(const std::string& type, C* owner, void (C::*fn)(E&))
    {
        addEventListener(type, owner, fn, Always{});
    }
    // The same listener (one identity with the form above), which runs the handler only while
    // `when(*owner)` holds: a tap zone that answers only while its level rests. answers() asks the condition.
    template <class C, class E, class When>
    void addEventListener(const std::string& type, C* owner, void (C::*fn)(E&), When when)
    {
        static_assert(std::is_base_of_v<Event, E>, "a handler takes Event& or a class derived from it");
        auto call = [owner, fn, when](Event& e) {
            if (!when(*owner)) return;
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*fn)(e);
            } else {
                (owner->*fn)(eventAs<E>(e));
            }
        };
        Condition condition;
        if constexpr (!std::is_same_v<When, Always>) condition = [owner, when] { return when(*owner); };
        if constexpr (std::is_base_of_v<EventDispatcher, C>) {
            // Game objects own their handlers and are dispatchers themselves: a registration that outlives
            // its owner (a forgotten removal) must do nothing rather than call into freed memory.
            std::weak_ptr<bool> ownerAlive = static_cast<const EventDispatcher*>(owner)->alive_;
            if (condition) {
                condition = [ownerAlive, condition] {
                    const auto alive = ownerAlive.lock();
                    return alive && *alive && condition();
                };
            }
            addEventListener(type, ListenerKey::of(owner, fn), [ownerAlive, call](Event& e) {
                if (const auto alive = ownerAlive.lock(); alive && *alive) {
                    call(e);
                } else {
                    reportListenerOfGoneOwner(e, typeid(C));
                }
            }, std::move(condition));
        } else {
            addEventListener(type, ListenerKey::of(owner, fn), std::move(call), std::move(condition));
        }
    }
    template <class C, class E>
    void removeEventListener(const std::string& type, C* owner, void (C::*fn)(E&))
    {
        removeEventListener(type, ListenerKey::of(owner, fn));
    }
    template <class C, class E>
    bool hasEventListener(const std::string& type, C* owner, void (C::*fn)(E&)) const
    {
        return hasEventListener(type, ListenerKey::of(owner, fn));
    }

    // The same for callables that are not member functions (tests, tools, platform internals). A condition,
    // when given, is what answers() asks; the handler itself decides whether it acts.
    using Condition = std::function<bool()>;
    void addEventListener(const std::string& type, ListenerKey key, Handler handler, Condition condition = {});
    void removeEventListener(const std::string& type, ListenerKey key);
    bool hasEventListener(const std::string& type, ListenerKey key) const;
    bool hasEventListener(const std::string& type) const;
    // Whether a listener of that type would act on an event now: one registered without a condition, or
    // one whose condition holds. (The pointer shows the hand only over a control that answers.)
    bool answers(const std::string& type) const;
    // Whether a listener of any type whose handler belongs to owner is registered here.
    bool hasListenerOf(const void* owner) const;

    // Synchronous dispatch. Sets target, then runs the target phase and, for bubbling events on display
    // objects, the bubble phase along the parent path fixed when the dispatch starts. Each node's listeners
    // are snapshotted when the event reaches that node; a listener removed before its turn does not run.
    // Every listener call is a guarded unit (see runGuarded). Returns true.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // The class of the dynamic object, without namespaces ("Level5"); used in traces.
    std::string className() const;

    // Null for dispatchers that are not on the display list. Dispatch and the tick ask this for every node and
    // listener, too often for dynamic_cast.
    virtual DisplayObject* displayObjectOrNull() { return nullptr; }

protected:
    // The next node of the bubble path; display objects return their parent.
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    struct Always {
        template <class C>
        bool operator()(const C&) const { return true; }
    };
    template <class E>
    static E& eventAs(Event& e);

    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
    // False once the dispatcher is destroyed; a dispatch in progress holds it to notice that.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    friend class Runtime;
    void runListeners(Event& event);
};

[[noreturn]] void throwWrongEventClass(const Event& e, const char* wanted);

template <class E>
E& EventDispatcher::eventAs(Event& e)
{
    auto* p = dynamic_cast<E*>(&e);
    if (!p) throwWrongEventClass(e, typeid(E).name());
    return *p;
}

} // namespace platform
