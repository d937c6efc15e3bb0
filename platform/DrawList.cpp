#include "platform/DrawList.h"

#include "platform/MovieClip.h"
#include "platform/Stage.h"

namespace platform {

namespace {

void collect(const DisplayObject& object, std::vector<DrawItem>& out)
{
    if (!object.visible) return;
    if (auto* text = dynamic_cast<const TextField*>(&object)) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.rect = object.ownStageRect();
        item.color = text->textColor;
        item.label = text->text;
        item.fontSize = text->fontSize;
        item.align = text->align;
        item.takesPresses = text->mouseEnabled;
        item.buttonMode = text->buttonMode;
        item.name = text->name;
        out.push_back(std::move(item));
        return;
    }
    auto* clip = dynamic_cast<const MovieClip*>(&object);
    if (object.look.drawn) {
        const Look look = clip ? clip->currentLook() : object.look;
        DrawItem item;
        item.rect = object.ownStageRect();
        item.color = look.color;
        item.label = look.label;
        item.takesPresses = object.mouseEnabled;
        item.buttonMode = object.buttonMode;
        item.zone = look.zone;
        item.live = object.hasEventListener(MouseEvent::MOUSE_DOWN) || object.hasEventListener(MouseEvent::MOUSE_UP);
        if (clip) {
            item.frame = clip->currentFrame();
            item.totalFrames = clip->totalFrames();
        }
        item.name = object.name;
        out.push_back(std::move(item));
    }
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        // A zone's outline is drawn over the art of its siblings, wherever the zone lies among them for
        // presses: the zone marks where to tap on that art. Later layers still cover it.
        std::vector<const DisplayObject*> zones;
        for (const auto& child : container->children()) {
            if (child->look.zone) {
                zones.push_back(child.get());
            } else {
                collect(*child, out);
            }
        }
        for (const auto* zone : zones) collect(*zone, out);
    }
}

} // namespace

std::vector<DrawItem> collectDrawList(const Stage& stage)
{
    std::vector<DrawItem> items;
    collect(stage, items);
    return items;
}

} // namespace platform
