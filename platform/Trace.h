#pragma once
// The run's trace: one JSON object per line, each opening with "f", the number of ticks completed. Only the
// line type's declaration comes with it: code that builds or reads lines includes <nlohmann/json.hpp>.
#include "platform/TraceObject.h"

#include <functional>
#include <string>

namespace platform {

class Value;

class Trace {
public:
    using Sink = std::function<void(const TraceObject&)>;
    // Writes {"f": ticks, ...fields} to the sink (nothing when no sink is set).
    void emit(const TraceObject& fields);
    void setSink(Sink sink) { sink_ = std::move(sink); }
    bool enabled() const { return static_cast<bool>(sink_); }

private:
    Sink sink_;
};

// The running runtime's trace, for lines of the game's own (sound calls, saves): whether anyone records it,
// and one line.
bool traceEnabled();
void emitTrace(const TraceObject& fields);

// A stored value as a trace value, arrays as arrays (a NaN or an infinity is written as null).
TraceObject toTrace(const Value& v);

} // namespace platform
