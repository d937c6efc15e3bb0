#pragma once
// The runtime's two recoverable errors and the one boundary that catches them.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

// An operation on a missing child, a null clip or an absent symbol. It ends only the innermost unit of game
// code that the platform invoked (a listener, a frame script, a timer callback); the platform traces it and
// goes on with the next listener, script or timer.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// removeChild of an object that is not a child of the container. Handled exactly like NullReferenceError.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs one unit of game code. A NullReferenceError or ArgumentError thrown inside is written to the trace as
// {"error": "<where>: <message>"} and swallowed; returns false in that case. Any other exception propagates.
bool runGuarded(const char* where, const std::function<void()>& unit);
// The same for units that run every tick: the place is named only when there is an error to trace.
bool runGuarded(const std::function<std::string()>& where, const std::function<void()>& unit);

// Dereferences a clip or object pointer the way the runtime does: null raises NullReferenceError.
template <class T>
T& deref(const std::shared_ptr<T>& p, const char* what = "object")
{
    if (!p) throw NullReferenceError(std::string("null reference: ") + what);
    return *p;
}

} // namespace platform
