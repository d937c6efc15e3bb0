#pragma once
// What a front end draws: the visible display list flattened into stage-space items, bottom to top.
#include "platform/DisplayObject.h"

#include <string>
#include <vector>

namespace platform {

class Stage;

struct DrawItem {
    enum class Kind { Rect, Text } kind = Kind::Rect;
    Rect rect;                   // stage space; when turned or mirrored, the box before that, about its centre
    std::uint32_t color = 0;     // fill for rects, text colour for text
    std::string label;           // rect label or the text
    double fontSize = 18;        // text only
    TextField::Align align = TextField::Align::Left;
    bool takesPresses = false;   // the object's own rectangle takes mouse presses
    bool buttonMode = false;
    bool zone = false;           // a tap zone's hit area (drawn as an outline)
    bool live = false;           // a press or release listener answers on the object itself
    bool answered = false;       // such a listener is on the object or an ancestor below the stage
    std::shared_ptr<const Picture> picture;   // the look's picture, drawn in place of colour and label
    int pictureCell = 0;         // the cell of a sheet the current frame shows
    int frame = 1;               // current frame of a clip (1 for anything else)
    int totalFrames = 1;
    std::string name;            // instance name, for tools
    // The placements' transforms folded down the tree (all default for nearly every item): degrees
    // clockwise about the rect's centre, mirrored top to bottom before turning, and opacity.
    double rotation = 0;
    bool mirrored = false;
    double alpha = 1;
};

std::vector<DrawItem> collectDrawList(const Stage& stage);

} // namespace platform
