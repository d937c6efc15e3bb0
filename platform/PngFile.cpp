/*
 * Turns PNG files or bytes into RGBA pictures and RGBA rows back into PNG bytes, using libpng's
 * simplified png_image interface. Both readers only start the read, which fills in the header,
 * then hand the image to finish(), which checks its size, decodes it and releases libpng's state
 * on failure. Reading reports failure by a false return with a reason, while encoding throws.
 */
#include "platform/PngFile.h"

#include <png.h>

#include <limits>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

// A picture larger than this is a mistake in the assets, not art for a 1024 x 768 stage.
constexpr png_uint_32 kMaxSide = 8192;

// Finishes a read whose header was read (`begun`) into an RGBA picture, refusing one of more than maxPixels
// before its pixels are decoded.
bool finish(png_image& image, bool begun, Picture& picture, std::string& problem, std::uint64_t maxPixels)
{
    if (!begun) {
        problem = std::string("not a readable PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    if (image.width > kMaxSide || image.height > kMaxSide) {
        problem = std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is too large (at most " +
                  std::to_string(kMaxSide) + " a side)";
        png_image_free(&image);
        return false;
    }
    if (std::uint64_t{image.width} * image.height > maxPixels) {
        problem = std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is more than the " +
                  std::to_string(maxPixels) + " left of what all pictures together may hold";
        png_image_free(&image);
        return false;
    }
    // Setting the format after the header is read makes libpng convert whatever the file holds to
    // four bytes per pixel, which PNG_IMAGE_SIZE then counts: 10 x 5 pixels need 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        problem = std::string("not a readable PNG: ") + image.message;
        // Width and height already hold the header's values here, so only the return value tells a
        // caller that the decode failed.
        picture.rgba = {};
        png_image_free(&image);
        return false;
    }
    picture.opaque = true;
    // Alpha is every fourth byte, at 3, 7, 11 and so on; the first one below 255 clears the flag
    // and ends the scan.
    for (std::size_t i = 3; i < rgba.size() && picture.opaque; i += 4) picture.opaque = rgba[i] == 255;
    picture.rgba = PixelBytes(std::move(rgba));
    return true;
}

} // namespace

bool readPng(const std::filesystem::path& file, Picture& picture, std::string& problem, std::uint64_t maxPixels)
{
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = "no such file";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const bool begun = png_image_begin_read_from_file(&image, file.c_str()) != 0;
    return finish(image, begun, picture, problem, maxPixels);
}

bool decodePng(const std::vector<std::uint8_t>& bytes, Picture& picture, std::string& problem, std::uint64_t maxPixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const bool begun = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    return finish(image, begun, picture, problem, maxPixels);
}

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgba, std::size_t stride)
{
    // A row 100 pixels wide needs a stride of at least 400. The upper bound keeps the cast below
    // from turning negative, which libpng would take as rows stored bottom-up.
    if (width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width) * 4 ||
        stride > static_cast<std::size_t>(std::numeric_limits<png_int_32>::max())) {
        throw std::runtime_error("cannot encode a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " picture as PNG");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const auto rowStride = static_cast<png_int_32>(stride);   // in components (bytes, at 8 bits), as libpng counts it
    png_alloc_size_t size = 0;
    auto write = [&](void* out) {
        // With a null buffer libpng only stores the needed size; with a real one, size goes in as
        // the capacity and comes back as the bytes written.
        if (png_image_write_to_memory(&image, out, &size, 0, rgba, rowStride, nullptr)) return;
        const std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot encode a PNG: " + why);
    };
    // First the size, then the bytes.
    write(nullptr);
    std::vector<std::uint8_t> bytes(size);
    write(bytes.data());
    bytes.resize(size);
    return bytes;
}

} // namespace platform
