#pragma once
// The display list: objects, containers, sprites, text fields and the placeholder look they draw with.
#include "platform/EventDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObjectContainer;
class MovieClip;
class Stage;
class TextField;
struct AccessibilityProperties;
struct FramePicture;
struct Picture;

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    Rect united(const Rect& o) const;
    Rect intersected(const Rect& o) const;   // empty when they do not overlap
    bool operator==(const Rect&) const = default;
};

// An affine map of points: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: first inner, then this.
    Transform2D after(const Transform2D& inner) const
    {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The axis-aligned box round the mapped rectangle.
    Rect bounds(const Rect& r) const;
};

// How an object draws itself while the art is placeholder: a rectangle in its own coordinates, a colour and a
// label. Comes from the asset library; nothing in the game writes it.
struct Look {
    bool drawn = false;       // false: the object draws nothing of its own (its children still draw)
    Rect rect;                // in the object's own space, relative to its registration point
    std::uint32_t color = 0;  // 0xRRGGBB
    std::string label;        // shown inside the rectangle; empty for none
    bool zone = false;        // a tap zone's hit area: drawn as an outline only, so the art under it shows
    // The artist's picture drawn over the rectangle in place of the colour and label (null: the placeholder
    // look). A sheet shows cell `frame - 1` of a clip on each frame.
    std::shared_ptr<const Picture> picture = nullptr;
    // A picture per run of frames, the runs not overlapping (null: `picture` on every frame). A frame
    // no run covers shows nothing of the look; MovieClip::currentLook() puts the frame's picture in `picture`.
    std::shared_ptr<const std::vector<FramePicture>> framePictures = nullptr;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Plain properties, read and written by game code directly. x and y are in the parent's space.
    std::string name;
    double x = 0;
    double y = 0;
    // Set only by the asset library's placements (decoration): degrees clockwise, scale factors and opacity,
    // about the object's origin. Rotation and scale move its drawing, bounds and hit area; alpha only its
    // drawing, multiplied down the tree.
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    // Set only by the asset library's placements: the text set of a caption (see DrawItem::textSet).
    std::string textSet;
    // A window in the parent's space: nothing of the object or its children is drawn or takes a press outside
    // it (a page sliding past the frame of a view). Empty: no limit.
    Rect clipRect;
    bool visible = true;        // false: neither drawn nor hit
    bool buttonMode = false;    // a stored flag; shows the hand cursor, never gates dispatch
    std::shared_ptr<AccessibilityProperties> accessibilityProperties;

    // Set from the asset library: whether the object's own rectangle takes mouse presses.
    bool mouseEnabled = false;
    Look look;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null when it is not on the display list.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Whether rotation or scale differ from none; false for nearly every object, which then only moves.
    bool transformed() const { return rotation != 0 || scaleX != 1 || scaleY != 1; }
    // The map from this object's space to its parent's.
    Transform2D localTransform() const;

    // Bounding box of this object and all its descendants (visible or not, like the runtime), in stage space.
    Rect stageBounds() const;
    // Own rectangle (look.rect) in stage space; empty when the object draws nothing.
    Rect ownStageRect() const;
    // clipRect in stage space (the box round it when an ancestor turns or scales); empty when it has none.
    Rect stageClipRect() const;
    // True when (x, y), in stage coordinates, lies in stageBounds(). The shape flag is ignored (always the box).
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;

    // The object follows the pointer in its parent's space, keeping its offset from the pointer at the call.
    // One drag at a time: a new startDrag replaces the previous one.
    void startDrag(bool lockCenter = false);
    void stopDrag();

    // Downcasts that raise NullReferenceError when the object is not of the wanted kind.
    MovieClip& asClip();
    TextField& asTextField();
    // Downcasts that return null instead, cheap enough for the walks over the display list of every tick,
    // hit test and drawn frame.
    DisplayObject* displayObjectOrNull() override { return this; }
    virtual DisplayObjectContainer* containerOrNull() { return nullptr; }
    virtual const DisplayObjectContainer* containerOrNull() const { return nullptr; }
    virtual MovieClip* clipOrNull() { return nullptr; }
    virtual const MovieClip* clipOrNull() const { return nullptr; }
    virtual TextField* textFieldOrNull() { return nullptr; }
    virtual const TextField* textFieldOrNull() const { return nullptr; }

protected:
    EventDispatcher* eventParent() const override;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* parent_ = nullptr;
};

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;
    DisplayObjectContainer* containerOrNull() override { return this; }
    const DisplayObjectContainer* containerOrNull() const override { return this; }

    // Adds on top of the other children (re-parenting it when it has another parent). Returns the child.
    DisplayObject& addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject& addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Raises ArgumentError when child is not a child of this container.
    void removeChild(DisplayObject& child);
    void removeChild(const std::shared_ptr<DisplayObject>& child);
    bool contains(const DisplayObject& descendant) const;   // true for itself, like the runtime
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;   // null when out of range

    // Named children. getChildByName returns null when absent (first match, bottom-most); the other lookups
    // raise NullReferenceError when the child is absent or of another kind:
    //   scene("gnorp")("unitaz").gotoAndPlay(2);   scene.textField("level").text = "5";
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    DisplayObject& child(std::string_view name) const;
    MovieClip& clip(std::string_view name) const;
    MovieClip& operator()(std::string_view childName) const { return clip(childName); }
    TextField& textField(std::string_view name) const;

protected:
    // Timelines add and remove their placed children through these without firing user-visible checks.
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

class Sprite : public DisplayObjectContainer {};

// A text field: only its text changes at run time; size, colour and alignment come from the asset library.
class TextField : public DisplayObject {
public:
    TextField* textFieldOrNull() override { return this; }
    const TextField* textFieldOrNull() const override { return this; }

    std::string text;
    double width = 100;
    double height = 20;
    double fontSize = 18;
    std::uint32_t textColor = 0x000000;
    enum class Align { Left, Center, Right } align = Align::Left;
};

// The runtime's accessibility object: the game only sets `silent`; its identity is observable.
struct AccessibilityProperties {
    bool silent = false;
    std::string name;
    std::string description;
};

} // namespace platform
