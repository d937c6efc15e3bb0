// Checkpoint tables and side counters: which rows act for a value and in what order, what a value without rows
// reports, and where a side counter comes to rest.
#include "core/Checkpoints.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace coretest {
namespace {

TEST(CheckpointsTest, RowsOfAValueActInTableOrderWhateverTheOrderOfTheTable)
{
    std::string log;
    int counter = 0;
    const CheckpointTable table({
        {30, [&] { log += "c"; }},
        {10, [&] { log += "a"; }},
        {20, [&] {
             log += "b1";
             counter = 30;
         }},
        {20, [&] { log += "b2"; }},
        {-5, [&] { log += "n"; }},
    });
    EXPECT_EQ(table.values(), (std::vector<int>{-5, 10, 20, 20, 30}));

    std::string acted;
    for (int at = -6; at <= 31; ++at) {
        if (at == 20) continue;
        if (table.reach(at)) acted += std::to_string(at) + " ";
    }
    EXPECT_EQ(acted, "-5 10 30 ");
    EXPECT_EQ(log, "nac");

    // A row that moves the counter on leaves the other rows of its value to act, and none of the new value.
    log.clear();
    counter = 20;
    EXPECT_TRUE(table.reach(counter));
    EXPECT_EQ(log, "b1b2");
    EXPECT_EQ(counter, 30);
    EXPECT_FALSE(CheckpointTable().reach(0));
}

TEST(CheckpointsTest, ARunAddsARowPerStepThatKnowsItsValue)
{
    std::string log;
    Checkpoints rows{{12, [&] { log += "row12 "; }}};
    addRun(rows, {.first = 10, .last = 16, .step = 3}, [&](int at) { log += std::to_string(at) + " "; });
    addRun(rows, {.first = 20, .last = 21}, [&](int at) { log += std::to_string(at) + " "; });
    addRun(rows, {.first = 30, .last = 29}, [&](int) { log += "empty "; });
    const CheckpointTable table(std::move(rows));
    EXPECT_EQ(table.values(), (std::vector<int>{10, 12, 13, 16, 20, 21}));

    for (int at = 0; at <= 40; ++at) table.reach(at);
    EXPECT_EQ(log, "10 row12 13 16 20 21 ");
    Checkpoints none;
    EXPECT_THROW(addRun(none, {.first = 1, .last = 5, .step = 0}, [](int) {}), std::invalid_argument);
}

TEST(CheckpointsTest, ASideCounterStepsWhileAboveZeroAndRestsAtZeroAtItsEnd)
{
    int counter = 0;
    int ends = 0;
    const SideCounter coolDown{&counter, 5, [&] { ++ends; }};
    coolDown.advance();
    EXPECT_EQ(counter, 0) << "at rest it does not start by itself";
    counter = -3;
    coolDown.advance();
    EXPECT_EQ(counter, -3);

    counter = 2;
    for (int i = 0; i < 2; ++i) coolDown.advance();
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(ends, 0);
    coolDown.advance();
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(ends, 1);
    coolDown.advance();
    EXPECT_EQ(ends, 1);

    // Without an action it only comes to rest; one set past its end never reaches it.
    const SideCounter window{&counter, 3};
    counter = 2;
    window.advance();
    EXPECT_EQ(counter, 0);
    counter = 7;
    window.advance();
    EXPECT_EQ(counter, 8);
}

TEST(CheckpointsTest, ASideCounterWaitsWhileItMayNotRunAndStepsBeforeItsEnd)
{
    int counter = 0;
    bool running = true;
    std::string log;
    const SideCounter slide{
        .counter = &counter,
        .endsAt = 4,
        .atEnd = [&] { log += "end(" + std::to_string(counter) + ") "; },
        .runsWhile = [&] { return running; },
        .eachStep = [&] { log += std::to_string(counter) + " "; },
    };
    slide.advance();
    EXPECT_EQ(log, "") << "at rest it takes no step";

    counter = 1;
    slide.advance();
    running = false;
    slide.advance();
    slide.advance();
    EXPECT_EQ(counter, 2) << "it holds its value while it may not run";
    running = true;
    slide.advance();
    slide.advance();
    EXPECT_EQ(log, "2 3 4 end(0) ") << "the step at its end acts before it rests";
}

} // namespace
} // namespace coretest
