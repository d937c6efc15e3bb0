/*
 * Draws the stage off screen into a block of RGBA bytes, and can write that block as a PNG. The
 * draw list and overlays go through a SceneRenderer onto a software surface, whose rows are then
 * copied into an Image that owns its pixels. The surface and renderer live only for the one call,
 * while the screenshot path keeps its fonts between calls.
 */
#include "platform/backend/sdl/Screenshot.h"

#include "platform/Assets.h"
#include "platform/DrawList.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/Png.h"
#include "platform/backend/sdl/SceneRenderer.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace platform::sdl {

std::uint32_t Image::rgbAt(int x, int y) const
{
    // The position is not checked, so x and y must lie inside the picture. At width 10, pixel (3,
    // 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    // Packed as 0xRRGGBB without alpha: bytes 255, 128, 0 give 0xFF8000.
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

Image renderStage(Runtime& runtime, int width, int height, FontLibrary& fonts, SceneRenderer::Zones zones,
                  RasterCache& rasters)
{
    // RGBA32 means R, G, B, A in memory order on either endianness, which is the layout of
    // Image::rgba. Declared before the renderer, the surface is destroyed after it.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    if (!surface) throw std::runtime_error(std::string("cannot create a picture: ") + SDL_GetError());
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!renderer) throw std::runtime_error(std::string("cannot create a software renderer: ") + SDL_GetError());
    {
        SceneRenderer scene(renderer.get(), fonts, surface.get(), rasters);
        scene.setZones(zones);
        const Stage& stage = runtime.stage();
        scene.render(collectDrawList(stage),
                     Viewport::fit(width, height, stage.stageWidth(), stage.stageHeight(), stage.scaleMode),
                     Overlays::from(runtime, runtime.gameCenter().submitted));
        SDL_RenderPresent(renderer.get());   // flushes the batched drawing into the surface
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(surface.get());
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface's pitch may be larger than width * 4, while the
        // image's rows are packed.
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * width * 4],
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(surface.get());
    // The stage is opaque; whatever alpha the software renderer left in the surface means nothing.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void writeScreenshot(Runtime& runtime, const std::filesystem::path& path, SceneRenderer::Zones zones)
{
    // One font library per process: opening the font files is the slow part of a picture.
    static FontLibrary fonts;
    // Set on every call, as the library outlives the runtime and the next one may use another
    // language.
    fonts.setDeviceLanguage(runtime.device().language);
    const Image image = renderStage(runtime, AssetLibrary::kStageWidth, AssetLibrary::kStageHeight, fonts, zones);
    std::string error;
    if (!writePng(path, image.width, image.height, image.rgba.data(), static_cast<std::size_t>(image.width) * 4,
                  error)) {
        throw std::runtime_error(error);
    }
}

} // namespace platform::sdl
