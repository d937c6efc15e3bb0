/*
 * Computes the scale and offset that place a stage in an output, with fitWindow swapping one scale
 * mode before it hands over to fit.
 */
#include "platform/backend/sdl/Viewport.h"

#include "platform/Stage.h"

#include <algorithm>

namespace platform::sdl {

Viewport Viewport::fit(double outputWidth, double outputHeight, double stageWidth, double stageHeight,
                       std::string_view scaleMode)
{
    Viewport v;
    // A zero or negative size yields the default mapping, scale 1 and offset 0, which avoids
    // dividing by zero here and in toStage.
    if (outputWidth <= 0 || outputHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return v;
    if (scaleMode == StageScaleMode::EXACT_FIT) {
        v.scaleX = outputWidth / stageWidth;
        v.scaleY = outputHeight / stageHeight;
    } else if (scaleMode == StageScaleMode::SHOW_ALL) {
        v.scaleX = v.scaleY = std::min(outputWidth / stageWidth, outputHeight / stageHeight);
    }
    // Showing all of 800 x 600 in 1600 x 900 gives scale 1.5 and offsetX (1600 - 1200) / 2 = 200.
    v.offsetX = (outputWidth - stageWidth * v.scaleX) / 2;
    v.offsetY = (outputHeight - stageHeight * v.scaleY) / 2;
    return v;
}

Viewport Viewport::fitWindow(double outputWidth, double outputHeight, double stageWidth, double stageHeight,
                             std::string_view scaleMode)
{
    if (scaleMode == StageScaleMode::EXACT_FIT) scaleMode = StageScaleMode::SHOW_ALL;
    return fit(outputWidth, outputHeight, stageWidth, stageHeight, scaleMode);
}

} // namespace platform::sdl
