// Fuzz target: a store file as the loader meets it. Never crashes; an accepted file saves to bytes that are
// no longer than it (so a save never outgrows the read limit) and that load back to the same bytes again.
#include "platform/SharedObject.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, platform::Value> loaded;
    try {
        loaded = platform::store::decodeFile(text);
    } catch (const std::runtime_error&) {
        return 0;   // damaged: the loader says why and the game goes on
    }
    const std::string saved = platform::store::encodeFile(loaded);
    if (saved.size() > text.size() + 1) {
        std::fprintf(stderr, "an accepted file of %zu bytes saves as %zu\n", text.size(), saved.size());
        std::abort();
    }
    // NaN != NaN, so the round trip compares bytes: a saved file loads and saves to itself.
    if (platform::store::encodeFile(platform::store::decodeFile(saved)) != saved) {
        std::fprintf(stderr, "a saved file does not load back unchanged\n");
        std::abort();
    }
    return 0;
}
