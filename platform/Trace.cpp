/*
 * Builds each trace line as an ordered JSON object opened by the tick count, then passes it to the
 * sink. Both emit overloads return before building anything when no sink is set. Stored values
 * become JSON through toTrace, which recurses into arrays.
 */
#include "platform/Trace.h"

#include "platform/SharedObject.h"
#include "platform/detail/RuntimeImpl.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A line opening with the tick count, with room for the fields to follow without moving it.
TraceObject::object_t& startLine(TraceObject& line, std::size_t fields)
{
    line = TraceObject::object();
    auto& members = line.get_ref<TraceObject::object_t&>();
    members.reserve(fields + 1);
    Runtime* rt = detail::currentRuntime();
    // Outside a running runtime the line carries tick 0.
    members.emplace_back("f", rt ? rt->ticks() : 0);
    return members;
}

} // namespace

void Trace::emit(const TraceObject& fields)
{
    if (!sink_) return;
    TraceObject line;
    auto& members = startLine(line, fields.size());
    // Appends without looking for an equal key, so a repeated key would appear twice in the line.
    for (const auto& [key, value] : fields.items()) members.emplace_back(key, value);
    sink_(line);
}

void Trace::emit(std::initializer_list<TraceField> fields)
{
    if (!sink_) return;
    TraceObject line;
    auto& members = startLine(line, fields.size());
    for (const auto& [key, value] : fields) members.emplace_back(key, value);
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
    // Any kind of value not handled above becomes null, inside arrays too.
    return nullptr;
}

} // namespace platform
