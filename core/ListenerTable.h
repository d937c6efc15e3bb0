#pragma once
// A screen's listeners written once: a table of rows (child, event type, handler) that one call adds and one
// call removes. The table is the single list of what a screen listens to, so a teardown cannot forget a row.
//
//   constexpr ListenerRow<Menu> kButtons[] = {
//       {"start", platform::MouseEvent::MOUSE_DOWN, &Menu::clickStart},
//       {"panel.ok", platform::MouseEvent::MOUSE_DOWN, &Menu::clickOk},              // a child of a child
//       {nullptr, platform::Event::ENTER_FRAME, &Menu::render, Menu::kOpened},   // the target itself
//   };
//   listeners::on(kButtons, *clip, this);                  // rows of step 0, in table order
//   listeners::on(kButtons, *clip, this, Menu::kOpened);   // rows of a later step
//   listeners::offStep(kButtons, *clip, this, Menu::kOpened);   // the rows of one step
//   listeners::off(kButtons, *clip, this);                 // every row, whatever its step
//
// A row may carry a condition, `when(owner, object the row is on)`: its handler runs only while it holds, and
// only then does the control answer (the pointer shows the hand over it). It is for a control whose
// handler ignores presses in some states, so that a press the handler would ignore shows no hand:
//
//   bool pageBefore(const Menu& m, const platform::EventDispatcher&) { return m.page > 1; }
//   {"nav_left", platform::MouseEvent::MOUSE_DOWN, &Menu::clickLeft, Menu::kOpened, &pageBefore},
//
// Rows are added in table order, and dispatch follows the order of registration: keep a table in the order
// the screen has always added its listeners. Removing a row that is not registered, or whose child is not on
// the target (a clip that shows it on other frames only, a panel of another outcome), does nothing.
#include "platform/Platform.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

template <class C>
struct ListenerRow {
    using Handler = std::variant<void (C::*)(platform::Event&), void (C::*)(platform::MouseEvent&)>;
    using When = bool (*)(const C& owner, const platform::EventDispatcher& on);

    // The handler may be a member of a class derived from C: a base that wires the rows of its subclasses
    // (a game's own listeners, owned by the game base) keeps one row type for all of them.
    template <class D, class E>
        requires std::is_base_of_v<C, D>
    constexpr ListenerRow(const char* childPath, const char* eventType, void (D::*fn)(E&), int wiredAt = 0,
                          When condition = nullptr)
        : child(childPath), type(eventType), handler(static_cast<void (C::*)(E&)>(fn)), step(wiredAt), when(condition)
    {
    }

    const char* child;   // a path of child names from the target, split by '.' as level zone paths are; nullptr: the target itself
    const char* type;
    Handler handler;
    int step = 0;        // which call of listeners::on adds the row
    When when = nullptr; // none: the row always answers
};

// A table as the calls below take it: a plain array of rows, or rows a class builds at run time.
template <class C>
using ListenerRows = std::type_identity_t<std::span<const ListenerRow<C>>>;

namespace listeners {

namespace detail {

// The object a row's child path names under target; null when a name on the path is not there.
inline platform::EventDispatcher* find(platform::EventDispatcher& target, const char* path)
{
    platform::EventDispatcher* at = &target;
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const auto cut = rest.find('.');
        auto* container = dynamic_cast<platform::DisplayObjectContainer*>(at);
        auto child = container ? container->getChildByName(rest.substr(0, cut)) : nullptr;
        if (!child) return nullptr;
        at = child.get();
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    return at;
}

// As find, but a missing child raises the runtime's error, as a lookup by name does.
inline platform::EventDispatcher& get(platform::EventDispatcher& target, const char* path)
{
    auto* at = find(target, path);
    if (!at) throw platform::ArgumentError(std::string("listener table: no child ") + path + " on " + target.className());
    return *at;
}

template <class C>
void remove(const ListenerRow<C>& row, platform::EventDispatcher& target, C* owner)
{
    if (auto* t = find(target, row.child)) {
        std::visit([&](auto fn) { t->removeEventListener(row.type, owner, fn); }, row.handler);
    }
}

} // namespace detail

// Adds the rows of the given step, in table order.
template <class C>
void on(ListenerRows<C> table, platform::EventDispatcher& target, C* owner, int step = 0)
{
    for (const auto& row : table) {
        if (row.step != step) continue;
        auto& t = detail::get(target, row.child);
        std::visit(
            [&](auto fn) {
                if (!row.when) return t.addEventListener(row.type, owner, fn);
                // The listener lives on t, so t outlives every call of the condition.
                t.addEventListener(row.type, owner, fn, [when = row.when, &t](const C& o) { return when(o, t); });
            },
            row.handler);
    }
}

// Removes every row of the table, whatever its step: a screen's teardown.
template <class C>
void off(ListenerRows<C> table, platform::EventDispatcher& target, C* owner)
{
    for (const auto& row : table) detail::remove(row, target, owner);
}

// Removes the rows of one step only.
template <class C>
void offStep(ListenerRows<C> table, platform::EventDispatcher& target, C* owner, int step)
{
    for (const auto& row : table) {
        if (row.step == step) detail::remove(row, target, owner);
    }
}

} // namespace listeners
