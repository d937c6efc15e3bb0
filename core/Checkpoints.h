#pragma once
// A sequence written as its rules: a counter advances once a frame and a table says what happens at which value
// (a row per checkpoint), in place of a chain of comparisons. Levels and mini-games keep their sequences in
// these tables, and the short counters that run beside a sequence (a cool-down, a time window) as side counters.
//
//   const CheckpointTable sequence_{{
//       {14, [this] { open(); }},
//       {520, [this] { replay(); }},
//   }};
//   sequence_.reach(++otchet);   // or, for rows named by the value before the step, reach(otchet++)
//
// A sequence's rows read best counted from the value its start sets (`{kFlight + 65, ...}` beside
// `constexpr int kFlight = 1000;`), and a stretch that acts on every frame or every few frames (a slide, a
// clock) is one run (addRun) rather than a row per value.
#include <functional>
#include <vector>

// One row: the counter value, and what happens when the counter reaches it.
struct Checkpoint {
    int at;
    std::function<void()> act;
};
using Checkpoints = std::vector<Checkpoint>;

// The values of a run: every `step`-th value from `first` through `last`.
struct Run {
    int first;
    int last;
    int step = 1;
};
// Appends a row per value of the run to the table, each calling act with the value reached.
void addRun(Checkpoints& table, Run run, const std::function<void(int at)>& act);

class CheckpointTable {
public:
    CheckpointTable() = default;
    // The rows are ordered by value once; rows of one value keep the order the table lists them in.
    CheckpointTable(Checkpoints rows);

    // Runs every row of this value, in table order, all for the value given even when a row moves the counter
    // on. False when no row has the value: the caller's "any other value".
    bool reach(int value) const;
    // The values at which the table acts, ascending (for tools and tests).
    std::vector<int> values() const;

private:
    Checkpoints rows_;
};

// A counter beside a sequence: while it is above 0, advance() steps it once; on reaching `endsAt` it rests at 0
// again and `atEnd`, if any, runs. At 0 or below it rests and advance() does nothing.
struct SideCounter {
    int* counter;
    int endsAt;
    std::function<void()> atEnd = {};
    // When set, the counter holds its value on the frames this is false (a hold that waits while a sequence runs).
    std::function<bool()> runsWhile = {};
    // When set, runs on every step, after the counter moved and before its end is tested (a slide).
    std::function<void()> eachStep = {};

    void advance() const;
};
