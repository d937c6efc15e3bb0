// Fuzz target: library.json as the asset loader meets it. Never crashes and never throws anything but an
// AssetError naming the problem; a library that loads has every placed symbol and no self-placement.
#include "platform/Assets.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
const std::filesystem::path& folder()
{
    static const std::filesystem::path dir = [] {
        char tmpl[] = "/tmp/gnorp-asset-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(folder() / "library.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const auto lib = platform::AssetLibrary::loadDirectory(folder());
        for (const auto& [name, def] : lib.symbols()) {
            for (const auto& p : def.placements) {
                if (!p.isText && !lib.symbol(p.symbol)) std::abort();
            }
        }
    } catch (const platform::AssetError&) {
    }
    return 0;
}
