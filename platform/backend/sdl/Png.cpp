#include "platform/backend/sdl/Png.h"

#include "platform/PngFile.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace platform::sdl {

bool writePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba,
              std::size_t stride, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodePng(width, height, rgba, stride);
    } catch (const std::runtime_error& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path.string() + ": cannot open for writing";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = path.string() + ": write failed";
        return false;
    }
    return true;
}

} // namespace platform::sdl
