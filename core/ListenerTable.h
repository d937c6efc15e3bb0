#pragma once
// A screen's listeners written once: a table of rows (child, event type, handler) that one call adds and one
// call removes. The table is the single list of what a screen listens to, so a teardown cannot forget a row.
//
//   constexpr ListenerRow<Menu> kButtons[] = {
//       {"start", platform::MouseEvent::MOUSE_DOWN, &Menu::clickStart},
//       {nullptr, platform::Event::ENTER_FRAME, &Menu::render, Menu::kOpened},   // the target itself
//   };
//   listeners::on(kButtons, *clip, this);                  // rows of step 0, in table order
//   listeners::on(kButtons, *clip, this, Menu::kOpened);   // rows of a later step
//   listeners::off(kButtons, *clip, this);                 // every row, whatever its step
//
// Rows are added in table order, and dispatch follows the order of registration: keep a table in the order
// the screen has always added its listeners. Removing a row that is not registered does nothing.
#include "platform/Platform.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

template <class C>
struct ListenerRow {
    using Handler = std::variant<void (C::*)(platform::Event&), void (C::*)(platform::MouseEvent&)>;

    const char* child;   // a named child of the target; nullptr: the target itself
    const char* type;
    Handler handler;
    int step = 0;        // which call of listeners::on adds the row
    // Added only while this holds; removed regardless.
    bool (C::*when)() const = nullptr;
};

namespace listeners {

namespace detail {

template <class C>
platform::EventDispatcher& targetOf(const ListenerRow<C>& row, platform::EventDispatcher& target)
{
    if (!row.child) return target;
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&target);
    if (!container) throw platform::ArgumentError(std::string("listener table: no children to find ") + row.child);
    return container->child(row.child);
}

} // namespace detail

// Adds the rows of the given step, in table order.
template <class C, std::size_t N>
void on(const ListenerRow<C> (&table)[N], platform::EventDispatcher& target, C* owner, int step = 0)
{
    for (const auto& row : table) {
        if (row.step != step || (row.when && !(owner->*row.when)())) continue;
        auto& t = detail::targetOf(row, target);
        std::visit([&](auto fn) { t.addEventListener(row.type, owner, fn); }, row.handler);
    }
}

// Removes every row of the table; with a child name, only the rows on that child.
template <class C, std::size_t N>
void off(const ListenerRow<C> (&table)[N], platform::EventDispatcher& target, C* owner,
         std::string_view child = {})
{
    for (const auto& row : table) {
        if (!child.empty() && (!row.child || child != row.child)) continue;
        auto& t = detail::targetOf(row, target);
        std::visit([&](auto fn) { t.removeEventListener(row.type, owner, fn); }, row.handler);
    }
}

} // namespace listeners
