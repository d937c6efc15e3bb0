#include "platform/DisplayObject.h"

#include "platform/Errors.h"
#include "platform/MovieClip.h"
#include "platform/Stage.h"
#include "platform/detail/RuntimeImpl.h"

#include <algorithm>

namespace platform {

namespace {
std::uint64_t g_displayListChanges = 0;
} // namespace

std::uint64_t detail::displayListChanges()
{
    return g_displayListChanges;
}

Rect Rect::united(const Rect& o) const
{
    if (o.empty()) return *this;
    if (empty()) return o;
    double left = std::min(x, o.x), top = std::min(y, o.y);
    double right = std::max(x + width, o.x + o.width), bottom = std::max(y + height, o.y + o.height);
    return {left, top, right - left, bottom - top};
}

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const
{
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    // The stage is the only root that counts; a detached subtree has none.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

Point DisplayObject::localToGlobal(Point local) const
{
    // Positions only: the display list has no scale or rotation.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        local.x += o->x;
        local.y += o->y;
    }
    return local;
}

Point DisplayObject::globalToLocal(Point global) const
{
    Point origin = localToGlobal({0, 0});
    return {global.x - origin.x, global.y - origin.y};
}

Rect DisplayObject::ownStageRect() const
{
    Rect own;
    if (auto* text = textFieldOrNull()) {
        own = {0, 0, text->width, text->height};
    } else if (look.drawn) {
        own = look.rect;
    } else {
        return {};
    }
    Point origin = localToGlobal({0, 0});
    own.x += origin.x;
    own.y += origin.y;
    return own;
}

Rect DisplayObject::stageBounds() const
{
    Rect bounds = ownStageRect();
    if (auto* container = containerOrNull()) {
        for (const auto& child : container->children()) bounds = bounds.united(child->stageBounds());
    }
    if (bounds.empty()) {
        Point origin = localToGlobal({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return bounds;
}

bool DisplayObject::hitTestPoint(double px, double py, bool /*shapeFlag*/) const
{
    return stageBounds().contains(px, py);
}

void DisplayObject::startDrag(bool lockCenter)
{
    Runtime& rt = Runtime::get();
    auto& impl = rt.impl();
    impl.drag = weak_from_this();
    if (lockCenter) {
        impl.dragOffset = {0, 0};
        return;
    }
    Point pointer = parent_ ? parent_->globalToLocal(rt.pointer()) : rt.pointer();
    impl.dragOffset = {x - pointer.x, y - pointer.y};
}

void DisplayObject::stopDrag()
{
    // Like the runtime: there is one drag, and any object's stopDrag ends it.
    if (Runtime* rt = detail::currentRuntime()) rt->impl().drag.reset();
}

MovieClip& DisplayObject::asClip()
{
    auto* clip = clipOrNull();
    if (!clip) throw NullReferenceError("\"" + name + "\" is not a MovieClip");
    return *clip;
}

TextField& DisplayObject::asTextField()
{
    auto* text = textFieldOrNull();
    if (!text) throw NullReferenceError("\"" + name + "\" is not a TextField");
    return *text;
}

EventDispatcher* DisplayObject::eventParent() const
{
    return parent_;
}

DisplayObjectContainer::~DisplayObjectContainer()
{
    for (auto& child : children_) child->parent_ = nullptr;
    ++g_displayListChanges;
}

DisplayObject& DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child)
{
    return addChildAt(std::move(child), -1);
}

DisplayObject& DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index)
{
    if (!child) throw NullReferenceError("addChild: null child");
    if (child.get() == this) throw ArgumentError("addChild: an object cannot be its own child");
    if (auto* asContainer = child->containerOrNull(); asContainer && asContainer->contains(*this)) {
        throw ArgumentError("addChild: an object cannot be added to one of its descendants");
    }
    if (index > static_cast<int>(children_.size()) - (child->parent_ == this ? 1 : 0)) {
        throw ArgumentError("addChildAt: index " + std::to_string(index) + " out of range");
    }
    if (DisplayObjectContainer* old = child->parent_) {
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        if (it != old->children_.end()) old->children_.erase(it);
        child->parent_ = nullptr;
    }
    child->parent_ = this;
    if (index < 0) {
        children_.push_back(child);
    } else {
        children_.insert(children_.begin() + index, child);
    }
    ++g_displayListChanges;
    return *child;
}

void DisplayObjectContainer::removeChild(DisplayObject& child)
{
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end() || child.parent_ != this) {
        throw ArgumentError("removeChild: \"" + child.name + "\" is not a child of \"" + name + "\"");
    }
    // The removed object stays alive through this call even if the list held its last reference.
    std::shared_ptr<DisplayObject> keep = *it;
    children_.erase(it);
    child.parent_ = nullptr;
    ++g_displayListChanges;
    detail::onRemovedFromContainer(child);
}

void DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child)
{
    if (!child) throw NullReferenceError("removeChild: null child");
    removeChild(*child);
}

bool DisplayObjectContainer::contains(const DisplayObject& descendant) const
{
    for (const DisplayObject* o = &descendant; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const
{
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view childName) const
{
    for (const auto& child : children_) {
        if (child->name == childName) return child;
    }
    return nullptr;
}

DisplayObject& DisplayObjectContainer::child(std::string_view childName) const
{
    for (const auto& c : children_) {
        if (c->name == childName) return *c;
    }
    throw NullReferenceError("no child \"" + std::string(childName) + "\" in \"" + name + "\"");
}

MovieClip& DisplayObjectContainer::clip(std::string_view childName) const
{
    return child(childName).asClip();
}

TextField& DisplayObjectContainer::textField(std::string_view childName) const
{
    return child(childName).asTextField();
}

} // namespace platform
