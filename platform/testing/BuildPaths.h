#pragma once
// Paths fixed when the build is configured, for tests and benchmarks: the source tree whose files they read,
// and the gnorp program of the same build. They live in one generated source (library gnorp_build_paths)
// rather than in compile flags, so every other file compiles the same in a clone at another path and the
// compiler cache serves a fresh clone.
#include <string>

namespace platform::testing {

const std::string& sourceDir();
const std::string& gnorpBinary();

} // namespace platform::testing
