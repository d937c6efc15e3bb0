#include "platform/Trace.h"

#include "platform/detail/RuntimeImpl.h"

namespace platform {

void Trace::emit(const TraceObject& fields)
{
    if (!sink_) return;
    TraceObject line;
    Runtime* rt = detail::currentRuntime();
    line["f"] = rt ? rt->ticks() : 0;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    sink_(line);
}

} // namespace platform
