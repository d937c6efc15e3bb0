#pragma once
// What a front end draws: the visible display list flattened into stage-space items, bottom to top.
#include "platform/DisplayObject.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Stage;

// What of an item shows on the screen. Two items whose drawings are equal put the same pixels there, so every
// field that changes the picture belongs here and nowhere else: the comparison takes them all.
struct Drawing {
    enum class Kind { Rect, Text } kind = Kind::Rect;
    Rect rect;                   // stage space; when turned or mirrored, the box before that, about its centre
    std::uint32_t color = 0;     // fill for rects, text colour for text
    std::string label;           // rect label or the text
    bool caption = false;        // the label is a caption's text in the language shown: drawn over a picture too
    // Captions of one set (a row of buttons) are drawn at one size: the smallest that fits each of them in its
    // box. Empty: the caption is sized on its own. Set by the placement of the caption or of a clip above it.
    std::string textSet;
    // Where the item may show, in stage space (an ancestor's clipRect); empty: anywhere.
    Rect clip;
    double fontSize = 18;        // text only
    TextField::Align align = TextField::Align::Left;
    bool takesPresses = false;   // the object's own rectangle takes mouse presses
    bool zone = false;           // a tap zone's hit area (drawn as an outline)
    bool live = false;           // a press or release listener answers on the object itself
    bool answered = false;       // such a listener is on the object or an ancestor below the stage
    // A control nothing answers in this state, or a part of one: its own rectangle takes presses, it is no
    // full-stage backdrop or tap zone, and no listener on it or an ancestor below the stage answers. A clip
    // of several frames is left out: its frames are its states, and the game shows them by frame.
    bool inactive = false;
    std::shared_ptr<const Picture> picture;   // the look's picture, drawn in place of colour and label
    int pictureCell = 0;         // the cell of a sheet the current frame shows
    // The placements' transforms folded down the tree (all default for nearly every item): degrees
    // clockwise about the rect's centre, mirrored top to bottom before turning, and opacity.
    double rotation = 0;
    bool mirrored = false;
    double alpha = 1;

    bool operator==(const Drawing&) const = default;
};

// An item of the display list: its drawing, and what tools and input see of the object but no picture shows.
struct DrawItem : Drawing {
    bool buttonMode = false;
    int frame = 1;               // current frame of a clip (1 for anything else)
    int totalFrames = 1;
    std::string name;            // instance name, for tools

    // Whether two items draw the same is drawsSame; whole items are not compared.
    bool operator==(const DrawItem&) const = delete;
};

std::vector<DrawItem> collectDrawList(const Stage& stage);

// Whether two items put the same pixels on the screen (instance names and frame numbers do not show).
bool drawsSame(const DrawItem& a, const DrawItem& b);
// The stage area an item's drawing can touch: its rectangle, or the box around it turned.
Rect drawnBounds(const DrawItem& item);
// Whether an item drawn before puts the same pixels on the screen as one now: drawsSame, or a front end's own
// test that knows where its pixels fall.
using SameOnScreen = std::function<bool(const DrawItem& before, const DrawItem& now)>;
// The stage areas where two pictures of the stage can differ: the bounds of the items that changed, came or
// went, before and after. Empty when both draw the same (by `same`). Overlapping areas are merged, and past
// a handful the areas become the one box around them all.
std::vector<Rect> changedAreas(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after);
std::vector<Rect> changedAreas(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                               const SameOnScreen& same);

// Whether a press or release listener is on the object itself.
bool listensForPresses(const DisplayObject& object);
// Whether such a listener would act on a press now (EventDispatcher::answers).
bool answersPresses(const DisplayObject& object);
// Whether a stage-space rectangle covers the whole stage (a backdrop, a scene's background, a layer's bounds).
bool coversStage(const Rect& r);

} // namespace platform
