#include "platform/DrawList.h"

#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/Picture.h"
#include "platform/Stage.h"

namespace platform {

namespace {

bool listensForPresses(const DisplayObject& object)
{
    return object.hasEventListener(MouseEvent::MOUSE_DOWN) || object.hasEventListener(MouseEvent::MOUSE_UP);
}

bool coversStage(const Rect& r)
{
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= AssetLibrary::kStageWidth &&
           r.y + r.height >= AssetLibrary::kStageHeight;
}

// A control nothing answers: see DrawItem::inactive.
bool deadControl(const DisplayObject& object, const Look& look, bool answers)
{
    if (answers || !object.mouseEnabled || !look.drawn || look.zone) return false;
    if (const auto* clip = object.clipOrNull(); clip && clip->totalFrames() > 1) return false;
    return !coversStage(object.ownStageRect());
}

// `answered`: an ancestor below the stage listens for presses, so a press here reaches a listener by bubbling.
// `inactive`: an ancestor is a control nothing answers.
void collect(const DisplayObject& object, std::vector<DrawItem>& out, bool answered, bool inactive)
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
        item.inactive = inactive;
        item.name = text->name;
        out.push_back(std::move(item));
        return;
    }
    auto* clip = object.clipOrNull();
    const bool inside = inactive || deadControl(object, object.look, answers);
    if (object.look.drawn) {
        const Look look = clip ? clip->currentLook() : object.look;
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
        item.inactive = inside;
        if (clip) {
            item.caption = clip->symbol() && clip->symbol()->caption;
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
                collect(*child, out, answers, inside);
            }
        }
        for (const auto* zone : zones) collect(*zone, out, answers, inside);
    }
}

} // namespace

std::vector<DrawItem> collectDrawList(const Stage& stage)
{
    std::vector<DrawItem> items;
    collect(stage, items, false, false);
    return items;
}

} // namespace platform
