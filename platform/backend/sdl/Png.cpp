/*
 * Encodes the pixels in memory first and touches the file only afterwards, so a picture that
 * cannot be encoded leaves whatever is at the path as it was.
 */
#include "platform/backend/sdl/Png.h"

#include "platform/PngFile.h"
#include "platform/SafeFile.h"

#include <stdexcept>
#include <vector>

namespace platform::sdl {

bool writePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba,
              std::size_t stride, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    // Only std::runtime_error becomes a message here; a std::bad_alloc is none and goes on to the
    // caller.
    try {
        bytes = encodePng(width, height, rgba, stride);
    } catch (const std::runtime_error& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    try {
        files::writeRegular(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, files::Access::Shared,
                            files::Durable::No);
    } catch (const files::FileError& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    return true;
}

} // namespace platform::sdl
