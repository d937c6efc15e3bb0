#pragma once
// Where the stage lands in a window or picture of a given size, per the stage's scale mode, and the mapping
// of window positions back to stage units.
#include "platform/DisplayObject.h"

#include <string_view>

namespace platform::sdl {

struct Viewport {
    double offsetX = 0, offsetY = 0;   // where stage (0, 0) lands, in output units
    double scaleX = 1, scaleY = 1;     // output units per stage unit

    // EXACT_FIT stretches the stage over the whole output; SHOW_ALL scales it uniformly and centres it;
    // NO_SCALE (and anything unknown) keeps stage units and centres the stage.
    static Viewport fit(double outputWidth, double outputHeight, double stageWidth, double stageHeight,
                        std::string_view scaleMode);
    // As fit, for a desktop window the player sizes freely: a stage that asks to be stretched to the device's
    // screen (EXACT_FIT, made for a screen of the stage's own shape) keeps its shape instead, with bars
    // beside it, so text and figures are never squashed.
    static Viewport fitWindow(double outputWidth, double outputHeight, double stageWidth, double stageHeight,
                              std::string_view scaleMode);

    Point toStage(double outX, double outY) const
    {
        return {(outX - offsetX) / scaleX, (outY - offsetY) / scaleY};
    }
    Point toOutput(double stageX, double stageY) const
    {
        return {offsetX + stageX * scaleX, offsetY + stageY * scaleY};
    }
};

} // namespace platform::sdl
