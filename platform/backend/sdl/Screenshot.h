#pragma once
// Pictures of the stage without any display: SDL's software renderer draws onto a plain surface, which is
// written as a PNG. Used by scripted runs, tests and the README.
#include "platform/backend/sdl/RasterCache.h"
#include "platform/backend/sdl/SceneRenderer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class Runtime;
}

namespace platform::sdl {

class FontLibrary;

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;   // rows of width * 4 bytes, top to bottom
    std::uint32_t rgbAt(int x, int y) const;
};

// Draws the runtime's stage (display list and extension overlays) as the window would show it at that size,
// with the stage's scale mode, its pictures rasterised through `rasters`. Throws std::runtime_error when SDL
// cannot make the surface or renderer.
Image renderStage(Runtime& runtime, int width, int height, FontLibrary& fonts,
                  SceneRenderer::Zones zones = SceneRenderer::Zones::Hidden,
                  RasterCache& rasters = RasterCache::shared());

// Renders at the stage's size into path. Throws std::runtime_error with a message naming the file.
void writeScreenshot(Runtime& runtime, const std::filesystem::path& path,
                     SceneRenderer::Zones zones = SceneRenderer::Zones::Hidden);

} // namespace platform::sdl
