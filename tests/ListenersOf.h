#pragma once
// Test helper: the objects of a display tree that still hold a listener of an owner, by instance name (the
// class for an unnamed one). A teardown test holds an object's clips past its teardown and expects none.
#include "platform/Platform.h"

#include <set>
#include <string>

namespace test_listeners {

using Names = std::multiset<std::string>;

// The objects under root (root included) that still hold a listener owned by owner.
inline Names listenersOf(const void* owner, platform::DisplayObject& root)
{
    Names found;
    if (root.hasListenerOf(owner)) found.insert(root.name.empty() ? root.className() : root.name);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&root)) {
        for (const auto& child : container->children()) found.merge(listenersOf(owner, *child));
    }
    return found;
}

} // namespace test_listeners
