/*
 * Sorts checkpoint rows by value, so reach can find a value's rows by binary search; addRun
 * expands a stretch into such rows before a table is built from them. SideCounter works apart from
 * tables, on an int owned elsewhere.
 */
#include "core/Checkpoints.h"

#include <algorithm>
#include <stdexcept>

namespace {
bool before(const Checkpoint& a, const Checkpoint& b)
{
    return a.at < b.at;
}
} // namespace

void addRun(Checkpoints& table, Run run, const std::function<void(int at)>& act)
{
    // With a step of 0 the loop below would never pass last.
    if (run.step < 1) throw std::invalid_argument("a run of checkpoints steps by 1 or more");
    for (int at = run.first; at <= run.last; at += run.step) table.push_back({at, [act, at] { act(at); }});
}

CheckpointTable::CheckpointTable(Checkpoints rows) : rows_(std::move(rows))
{
    std::stable_sort(rows_.begin(), rows_.end(), before);
}

bool CheckpointTable::reach(int value) const
{
    const auto [first, last] = std::equal_range(rows_.begin(), rows_.end(), Checkpoint{value, {}}, before);
    for (auto it = first; it != last; ++it) it->act();
    return first != last;
}

std::vector<int> CheckpointTable::values() const
{
    std::vector<int> values;
    for (const auto& row : rows_) values.push_back(row.at);
    return values;
}

void SideCounter::advance() const
{
    if (*counter <= 0) return;
    if (runsWhile && !runsWhile()) return;
    ++*counter;
    if (eachStep) eachStep();
    if (*counter != endsAt) return;
    *counter = 0;
    // The counter is already 0 here, so atEnd may start it again.
    if (atEnd) atEnd();
}
