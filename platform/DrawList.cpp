#include "platform/DrawList.h"

#include "platform/MovieClip.h"
#include "platform/Picture.h"
#include "platform/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

bool listensForPresses(const DisplayObject& object)
{
    return object.hasEventListener(MouseEvent::MOUSE_DOWN) || object.hasEventListener(MouseEvent::MOUSE_UP);
}

// What the ancestors do to an object's drawing.
struct Inherited {
    bool answered = false;    // an ancestor below the stage listens for presses: a press here bubbles to it
    bool transformed = false; // an ancestor rotates or scales
    Transform2D toStage;      // the parent's space to the stage's
    double alpha = 1;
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
    const bool stage = object.parent() == nullptr;
    const bool answers = !stage && (above.answered || listensForPresses(object));
    Inherited here{answers, above.transformed || object.transformed(), above.toStage.after(object.localTransform()),
                   above.alpha * std::clamp(object.alpha, 0.0, 1.0)};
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
        if (clip) {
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
