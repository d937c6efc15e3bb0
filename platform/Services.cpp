/*
 * Stateless shims that pass each call to the current Runtime, which holds the clock, random
 * source, device settings, trace and URL opener. The runtime is looked up anew on every call, so
 * after Runtime::reset the same functions talk to the fresh one.
 */
#include "platform/Services.h"

#include "platform/Runtime.h"
#include "platform/Trace.h"

#include <nlohmann/json.hpp>

namespace platform {

unsigned setTimeout(std::function<void()> fn, double ms)
{
    return Runtime::get().setTimeout(std::move(fn), ms);
}

double Math::random()
{
    return Runtime::get().random();
}

std::string Capabilities::language()
{
    return Runtime::get().device().language;
}

int Capabilities::screenResolutionX()
{
    return Runtime::get().device().screenResolutionX;
}

std::string Capabilities::os()
{
    return Runtime::get().device().os;
}

void navigateToURL(const URLRequest& request, const std::string& /*window*/)
{
    Runtime::get().openUrl(request.url);
}

void trace(const std::string& text)
{
    // Becomes a single-field line, emitted through the field-list overload below.
    emitTrace({{"trace", text}});
}

bool traceEnabled()
{
    return Runtime::get().trace().enabled();
}

void emitTrace(const TraceObject& fields)
{
    Runtime::get().trace().emit(fields);
}

void emitTrace(std::initializer_list<TraceField> fields)
{
    Runtime::get().trace().emit(fields);
}

} // namespace platform
