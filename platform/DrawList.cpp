#include "platform/DrawList.h"

#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/Picture.h"
#include "platform/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

bool listensForPresses(const DisplayObject& object)
{
    return object.hasEventListener(MouseEvent::MOUSE_DOWN) || object.hasEventListener(MouseEvent::MOUSE_UP);
}

bool answersPresses(const DisplayObject& object)
{
    return object.answers(MouseEvent::MOUSE_DOWN) || object.answers(MouseEvent::MOUSE_UP);
}

bool coversStage(const Rect& r)
{
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= AssetLibrary::kStageWidth &&
           r.y + r.height >= AssetLibrary::kStageHeight;
}

namespace {

// A control nothing answers: see DrawItem::inactive.
bool deadControl(const DisplayObject& object, bool answers)
{
    if (answers || !object.mouseEnabled || !object.look.drawn || object.look.zone) return false;
    if (const auto* clip = object.clipOrNull(); clip && clip->totalFrames() > 1) return false;
    return !coversStage(object.ownStageRect());
}

// What the ancestors do to an object's drawing.
struct Inherited {
    bool answered = false;    // an ancestor below the stage listens for presses: a press here bubbles to it
    bool transformed = false; // an ancestor rotates or scales
    Transform2D toStage;      // the parent's space to the stage's
    double alpha = 1;
    bool inactive = false;    // an ancestor is a control nothing answers
    const std::string* textSet = nullptr;   // the text set of the nearest placement that names one
    Rect clip;                // the window the ancestors leave it, in stage space; empty: none
};

// Places item.rect, rotation and mirroring for a look rectangle drawn through `toStage`.
void placeTransformed(DrawItem& item, const Rect& own, const Transform2D& toStage)
{
    const double sx = std::hypot(toStage.a, toStage.b), sy = std::hypot(toStage.c, toStage.d);
    const Point centre = toStage.apply({own.x + own.width / 2, own.y + own.height / 2});
    const double w = own.width * sx, h = own.height * sy;
    item.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    item.rotation = std::atan2(toStage.b, toStage.a) * 180 / std::numbers::pi;
    item.mirrored = toStage.a * toStage.d - toStage.b * toStage.c < 0;
}

void collect(const DisplayObject& object, std::vector<DrawItem>& out, const Inherited& above)
{
    if (!object.visible) return;
    Rect window = above.clip;
    if (!object.clipRect.empty()) {
        const Rect own = above.toStage.bounds(object.clipRect);
        window = window.empty() ? own : window.intersected(own);
        if (window.empty()) return;   // nothing of it shows
    }
    const bool stage = object.parent() == nullptr;
    const bool answers = !stage && (above.answered || listensForPresses(object));
    Inherited here{answers, above.transformed || object.transformed(), above.toStage.after(object.localTransform()),
                   above.alpha * std::clamp(object.alpha, 0.0, 1.0), above.inactive || deadControl(object, answers),
                   object.textSet.empty() ? above.textSet : &object.textSet, window};
    if (auto* text = object.textFieldOrNull()) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.rect = object.ownStageRect();
        item.color = text->textColor;
        item.label = text->text;
        item.fontSize = here.transformed ? text->fontSize * std::hypot(here.toStage.c, here.toStage.d) : text->fontSize;
        item.alpha = here.alpha;
        item.align = text->align;
        item.takesPresses = text->mouseEnabled;
        item.buttonMode = text->buttonMode;
        item.inactive = above.inactive;
        item.clip = window;
        item.name = text->name;
        out.push_back(std::move(item));
        return;
    }
    auto* clip = object.clipOrNull();
    Look look = object.look.drawn && clip ? clip->currentLook() : Look{};
    if (object.look.drawn && !clip) {
        look = object.look;
        // Frame 1 is the only frame an object without a timeline shows.
        if (look.framePictures) look.picture = pictureOnFrame(*look.framePictures, 1);
    }
    // A look with a picture per run of frames shows nothing of itself on a frame no run covers.
    if (look.drawn && (!look.framePictures || look.picture)) {
        DrawItem item;
        if (here.transformed) placeTransformed(item, look.rect, here.toStage);
        else item.rect = object.ownStageRect();
        item.alpha = here.alpha;
        item.color = look.color;
        item.label = look.label;
        item.takesPresses = object.mouseEnabled;
        item.buttonMode = object.buttonMode;
        item.zone = look.zone;
        item.picture = look.picture;
        item.live = listensForPresses(object);
        item.answered = answers;
        item.inactive = here.inactive;
        item.clip = here.clip;
        if (clip) {
            item.caption = clip->symbol() && clip->symbol()->caption;
            if (item.caption && here.textSet) item.textSet = *here.textSet;
            item.frame = clip->currentFrame();
            item.totalFrames = clip->totalFrames();
            if (look.picture && look.picture->cells() > 1) item.pictureCell = (item.frame - 1) % look.picture->cells();
        }
        item.name = object.name;
        out.push_back(std::move(item));
    }
    if (auto* container = object.containerOrNull()) {
        // A zone's outline is drawn over the art of its siblings, wherever the zone lies among them for
        // presses: the zone marks where to tap on that art. Later layers still cover it.
        std::vector<const DisplayObject*> zones;
        for (const auto& child : container->children()) {
            if (child->look.zone) {
                zones.push_back(child.get());
            } else {
                collect(*child, out, here);
            }
        }
        for (const auto* zone : zones) collect(*zone, out, here);
    }
}

} // namespace

std::vector<DrawItem> collectDrawList(const Stage& stage)
{
    std::vector<DrawItem> items;
    collect(stage, items, Inherited{});
    return items;
}

} // namespace platform

namespace platform {

bool drawsSame(const DrawItem& a, const DrawItem& b)
{
    return static_cast<const Drawing&>(a) == static_cast<const Drawing&>(b);
}

Rect drawnBounds(const DrawItem& item)
{
    auto clipped = [&item](const Rect& r) { return item.clip.empty() ? r : r.intersected(item.clip); };
    if (item.rotation == 0) return clipped(item.rect);
    const Rect& r = item.rect;
    const double radians = item.rotation * std::numbers::pi / 180, cosine = std::cos(radians), sine = std::sin(radians);
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const Transform2D turn{cosine, sine, -sine, cosine, cx - cosine * cx + sine * cy, cy - sine * cx - cosine * cy};
    return clipped(turn.bounds(r));
}

namespace {

constexpr std::size_t kMaxChangedAreas = 4;

bool overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void addArea(std::vector<Rect>& areas, const DrawItem& item)
{
    const Rect r = drawnBounds(item);
    if (!r.empty()) areas.push_back(r);
}

} // namespace

std::vector<Rect> changedAreas(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after)
{
    return changedAreas(before, after, drawsSame);
}

std::vector<Rect> changedAreas(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                               const SameOnScreen& same)
{
    const std::size_t n = before.size(), m = after.size();
    std::size_t head = 0, tail = 0;
    while (head < std::min(n, m) && same(before[head], after[head])) ++head;
    while (tail < std::min(n, m) - head && same(before[n - 1 - tail], after[m - 1 - tail])) ++tail;

    std::vector<Rect> areas;
    if (n == m) {
        // The same stack with some items changed in place: only those items' areas differ.
        for (std::size_t i = head; i < n - tail; ++i) {
            if (same(before[i], after[i])) continue;
            addArea(areas, before[i]);
            addArea(areas, after[i]);
        }
    } else {
        // Items came or went: everything between the common bottom and the common top may have moved in the stack.
        for (std::size_t i = head; i < n - tail; ++i) addArea(areas, before[i]);
        for (std::size_t i = head; i < m - tail; ++i) addArea(areas, after[i]);
    }

    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (!overlap(areas[i], areas[j])) continue;
                areas[i] = areas[i].united(areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    if (areas.size() > kMaxChangedAreas) {
        Rect all = areas.front();
        for (const Rect& r : areas) all = all.united(r);
        areas.assign(1, all);
    }
    return areas;
}

} // namespace platform
