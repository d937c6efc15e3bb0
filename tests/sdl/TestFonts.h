#pragma once
// One font library for the whole test program: finding and opening the faces costs more than most tests.
#include "platform/backend/sdl/Fonts.h"

namespace sdltest {

inline platform::sdl::FontLibrary& fonts()
{
    static platform::sdl::FontLibrary library;
    return library;
}

} // namespace sdltest
