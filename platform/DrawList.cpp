#include "platform/DrawList.h"

#include "platform/MovieClip.h"
#include "platform/Picture.h"
#include "platform/Stage.h"

namespace platform {

namespace {

bool listensForPresses(const DisplayObject& object)
{
    return object.hasEventListener(MouseEvent::MOUSE_DOWN) || object.hasEventListener(MouseEvent::MOUSE_UP);
}

// `answered`: an ancestor below the stage listens for presses, so a press here reaches a listener by bubbling.
void collect(const DisplayObject& object, std::vector<DrawItem>& out, bool answered)
{
    if (!object.visible) return;
    const bool stage = object.parent() == nullptr;
    const bool answers = !stage && (answered || listensForPresses(object));
    if (auto* text = object.textFieldOrNull()) {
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
        item.rect = object.ownStageRect();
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
                collect(*child, out, answers);
            }
        }
        for (const auto* zone : zones) collect(*zone, out, answers);
    }
}

} // namespace

std::vector<DrawItem> collectDrawList(const Stage& stage)
{
    std::vector<DrawItem> items;
    collect(stage, items, false);
    return items;
}

} // namespace platform
