/*
 * Implements the display tree's geometry and its parent-child bookkeeping. Points and boxes reach
 * stage space by walking parent_ upward and applying one level's map after another, with a cheaper
 * path of plain additions where nothing turns or scales. A container owns its children through
 * shared pointers while a child holds a bare parent_ back, so a change to a list must update both
 * sides, and it also raises a shared change counter. The named lookups build on child() and the
 * throwing downcasts, so an absent child and one of the wrong kind both raise NullReferenceError.
 */
#include "platform/DisplayObject.h"

#include "platform/Errors.h"
#include "platform/MovieClip.h"
#include "platform/Stage.h"
#include "platform/detail/RuntimeImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
// Raised by addChildAt, removeChild and a container's destruction, so comparing two readings tells
// whether the tree changed between them. Moving a child to another parent counts once.
std::uint64_t g_displayListChanges = 0;
} // namespace

std::uint64_t detail::displayListChanges()
{
    return g_displayListChanges;
}

Rect Rect::united(const Rect& o) const
{
    // An empty rectangle is skipped rather than merged, since its x and y would otherwise stretch
    // the box towards a place where nothing lies.
    if (o.empty()) return *this;
    if (empty()) return o;
    double left = std::min(x, o.x), top = std::min(y, o.y);
    double right = std::max(x + width, o.x + o.width), bottom = std::max(y + height, o.y + o.height);
    return {left, top, right - left, bottom - top};
}

Rect Rect::intersected(const Rect& o) const
{
    const double left = std::max(x, o.x), top = std::max(y, o.y);
    const double right = std::min(x + width, o.x + o.width), bottom = std::min(y + height, o.y + o.height);
    // Rectangles that merely touch along an edge count as not overlapping and give the all-zero
    // Rect.
    if (right <= left || bottom <= top) return {};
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

Rect Transform2D::bounds(const Rect& r) const
{
    // All four corners are mapped because a turn can make any of them the extreme one. A 10 by 20
    // box at the origin turned by 90 degrees maps to corners between (-20, 0) and (0, 10), giving
    // {-20, 0, 20, 10}.
    const Point corners[4] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}), apply({r.x, r.y + r.height}),
                              apply({r.x + r.width, r.y + r.height})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

Transform2D DisplayObject::localTransform() const
{
    if (!transformed()) return {1, 0, 0, 1, x, y};
    const double radians = rotation * std::numbers::pi / 180;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // Scales first, then turns, then moves. With rotation 90 and scaleX 2, the point (1, 0)
    // becomes (2, 0), then (0, 2), and x and y are added last.
    return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
}

Rect DisplayObject::stageClipRect() const
{
    // Returned unmapped so that empty still means no window: bounds() orders the corners and could
    // turn negative sizes into a real area.
    if (clipRect.empty()) return clipRect;
    Transform2D toStage;
    // Starts at the parent, not at this object, because clipRect is already in the parent's space.
    for (const DisplayObject* o = parent_; o; o = o->parent_) toStage = o->localTransform().after(toStage);
    return toStage.bounds(clipRect);
}

Point DisplayObject::localToGlobal(Point local) const
{
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o->transformed()) {
            local = o->localTransform().apply(local);
        } else {
            local.x += o->x;
            local.y += o->y;
        }
    }
    return local;
}

Point DisplayObject::globalToLocal(Point global) const
{
    // Undone from the top down: the outermost ancestor's map first.
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o; o = o->parent_) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DisplayObject& o = **it;
        // Reverses localTransform step by step: takes off the position, turns back by the negated
        // angle, then divides by the scale.
        global.x -= o.x;
        global.y -= o.y;
        if (!o.transformed()) continue;
        const double radians = -o.rotation * std::numbers::pi / 180;
        const double cosine = std::cos(radians), sine = std::sin(radians);
        const Point turned{cosine * global.x - sine * global.y, sine * global.x + cosine * global.y};
        // A scale of 0 flattens the object: every point of that axis maps to its origin.
        global = {o.scaleX != 0 ? turned.x / o.scaleX : 0, o.scaleY != 0 ? turned.y / o.scaleY : 0};
    }
    return global;
}

namespace {
// Whether the object or an ancestor rotates or scales.
bool chainTransformed(const DisplayObject* o)
{
    for (; o; o = o->parent()) {
        if (o->transformed()) return true;
    }
    return false;
}
} // namespace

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
    // The full map is built only when something in the chain turns or scales; otherwise the
    // rectangle keeps its size and shifts by the object's stage origin.
    if (chainTransformed(this)) {
        Transform2D toStage = localTransform();
        for (const DisplayObject* o = parent_; o; o = o->parent_) toStage = o->localTransform().after(toStage);
        return toStage.bounds(own);
    }
    Point origin = localToGlobal({0, 0});
    own.x += origin.x;
    own.y += origin.y;
    return own;
}

Rect DisplayObject::stageBounds() const
{
    // Recurses through the children; united() ignores empty boxes, so a container that draws
    // nothing takes just its children's extent.
    Rect bounds = ownStageRect();
    if (auto* container = containerOrNull()) {
        for (const auto& child : container->children()) bounds = bounds.united(child->stageBounds());
    }
    // Keeps the object's stage position in a box of zero size, which contains() never matches, so
    // hitTestPoint is false for it.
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
    // A weak reference, so a drag does not keep the object alive. It is empty unless a shared_ptr
    // owns the object.
    impl.drag = weak_from_this();
    if (lockCenter) {
        impl.dragOffset = {0, 0};
        return;
    }
    // The pointer is brought into the parent's space, where x and y live, before subtracting. With
    // x at 100 and the pointer at 130 the offset is -30, so pointer plus offset gives the position
    // back.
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
    // Children may outlive the container through other shared pointers; clearing parent_ keeps
    // them from pointing at freed memory.
    for (auto& child : children_) child->parent_ = nullptr;
    ++g_displayListChanges;
}

DisplayObject& DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child)
{
    return addChildAt(std::move(child), -1);
}

DisplayObject& DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index)
{
    // The checks all come before the first change, so a throw leaves both parents' lists as they
    // were.
    if (!child) throw NullReferenceError("addChild: null child");
    if (child.get() == this) throw ArgumentError("addChild: an object cannot be its own child");
    // Refusing an ancestor keeps the tree free of cycles, on which the upward parent_ walks would
    // never end.
    if (auto* asContainer = child->containerOrNull(); asContainer && asContainer->contains(*this)) {
        throw ArgumentError("addChild: an object cannot be added to one of its descendants");
    }
    // A child already in this container is taken out before it is put back, so its highest index
    // is one lower. With three children, a new one may go to 0..3 but an existing one only to
    // 0..2.
    if (index > static_cast<int>(children_.size()) - (child->parent_ == this ? 1 : 0)) {
        throw ArgumentError("addChildAt: index " + std::to_string(index) + " out of range");
    }
    if (DisplayObjectContainer* old = child->parent_) {
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        // The child parameter holds its own reference, so erasing the list's entry cannot destroy
        // the object.
        if (it != old->children_.end()) old->children_.erase(it);
        child->parent_ = nullptr;
    }
    child->parent_ = this;
    // Any negative index appends, which is how addChild puts the child on top.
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
    // Called last, when the list, parent_ and the counter already show the child as gone.
    detail::onRemovedFromContainer(child);
}

void DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child)
{
    if (!child) throw NullReferenceError("removeChild: null child");
    removeChild(*child);
}

bool DisplayObjectContainer::contains(const DisplayObject& descendant) const
{
    // Climbs from the descendant instead of searching the subtree, so the cost grows with depth,
    // not with the number of children.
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
