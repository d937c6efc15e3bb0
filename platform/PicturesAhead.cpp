/*
 * Keeps a short queue of distinct symbol names in the runtime's state, filled by one function and
 * emptied by the other.
 */
#include "platform/PicturesAhead.h"

#include "platform/Runtime.h"
#include "platform/detail/RuntimeImpl.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
constexpr std::size_t kKept = 8;
}

void preparePictures(std::string_view symbol)
{
    auto& wanted = Runtime::get().impl().wantedPictures;
    if (std::find(wanted.begin(), wanted.end(), symbol) != wanted.end()) return;
    // A ninth name pushes out the oldest one.
    if (wanted.size() >= kKept) wanted.erase(wanted.begin());
    wanted.emplace_back(symbol);
}

std::vector<std::string> takeWantedPictures()
{
    return std::exchange(Runtime::get().impl().wantedPictures, {});
}

} // namespace platform
