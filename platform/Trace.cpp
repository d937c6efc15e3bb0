#include "platform/Trace.h"

#include "platform/SharedObject.h"
#include "platform/detail/RuntimeImpl.h"

#include <nlohmann/json.hpp>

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

TraceObject toTrace(const Value& v)
{
    if (v.isInt()) return v.asInt();
    if (v.isDouble()) return v.asDouble();
    if (v.isBool()) return v.asBool();
    if (v.isString()) return v.asString();
    if (v.isArray()) {
        auto out = TraceObject::array();
        for (const auto& e : v.asArray()) out.push_back(toTrace(e));
        return out;
    }
    return nullptr;
}

} // namespace platform
