#pragma once
#include "platform/DisplayObject.h"

namespace platform {

struct StageScaleMode {
    static constexpr const char* EXACT_FIT = "exactFit";
    static constexpr const char* NO_SCALE = "noScale";
    static constexpr const char* SHOW_ALL = "showAll";
};

// The root of the display list. Its size is the asset library's stage size; ACTIVATE and DEACTIVATE are
// dispatched on it.
class Stage : public DisplayObjectContainer {
public:
    Stage();
    // The running runtime's stage.
    static std::shared_ptr<Stage> current();
    double frameRate = 24;                       // 0: no ticks at all
    std::string scaleMode = StageScaleMode::NO_SCALE;
    int stageWidth() const;
    int stageHeight() const;
};

} // namespace platform
