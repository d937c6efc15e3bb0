#include "platform/Errors.h"

#include "platform/Runtime.h"

#include <nlohmann/json.hpp>

namespace platform {

bool runGuarded(const char* where, const std::function<void()>& unit)
{
    return runGuarded([where] { return std::string(where); }, unit);
}

bool runGuarded(const std::function<std::string()>& where, const std::function<void()>& unit)
{
    // Both recoverable errors end only this unit; anything else is a bug of the program and propagates.
    try {
        unit();
        return true;
    } catch (const NullReferenceError& e) {
        Runtime::get().trace().emit({{"error", where() + ": " + e.what()}});
    } catch (const ArgumentError& e) {
        Runtime::get().trace().emit({{"error", where() + ": " + e.what()}});
    }
    return false;
}

} // namespace platform
