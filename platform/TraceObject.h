#pragma once
// The trace's line type, declared without the JSON library's definitions: headers that only name it include
// this; code that builds or reads a line includes platform/Trace.h.
#include <nlohmann/json_fwd.hpp>

namespace platform {

using TraceObject = nlohmann::ordered_json;

} // namespace platform
