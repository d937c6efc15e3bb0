#include "core/Checkpoints.h"

#include <algorithm>

namespace {
bool before(const Checkpoint& a, const Checkpoint& b)
{
    return a.at < b.at;
}
} // namespace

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
    if (++*counter != endsAt) return;
    *counter = 0;
    if (atEnd) atEnd();
}
