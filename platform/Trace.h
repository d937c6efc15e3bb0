#pragma once
// The run's trace: one JSON object per line, each opening with "f", the number of ticks completed. Only the
// line type's declaration comes with it: code that builds or reads lines includes <nlohmann/json.hpp>.
#include "platform/TraceObject.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class Value;

// One field of a line. A line given as a braced list of these, `emit({{"audio", "stop"}, {"ch", id}})`, is
// built field by field in place; the same braces read as a JSON value would first make a two-element array
// of every field, which costs more than writing the line out.
using TraceField = std::pair<std::string_view, TraceObject>;

class Trace {
public:
    using Sink = std::function<void(const TraceObject&)>;
    // Writes {"f": ticks, ...fields} to the sink (nothing when no sink is set). The fields are an object
    // whose keys appear once and are not "f".
    void emit(const TraceObject& fields);
    void emit(std::initializer_list<TraceField> fields);
    void setSink(Sink sink) { sink_ = std::move(sink); }
    bool enabled() const { return static_cast<bool>(sink_); }

private:
    Sink sink_;
};

// The running runtime's trace, for lines of the game's own (sound calls, saves): whether anyone records it,
// and one line.
bool traceEnabled();
void emitTrace(const TraceObject& fields);
void emitTrace(std::initializer_list<TraceField> fields);

// A stored value as a trace value, arrays as arrays (a NaN or an infinity is written as null).
TraceObject toTrace(const Value& v);

} // namespace platform
