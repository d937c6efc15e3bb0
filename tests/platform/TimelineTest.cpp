#include "PlatformFixture.h"

namespace platform::testing {
namespace {

using Timeline = PlatformTest;

TEST_F(Timeline, CreatedClipShowsFrameOneAndPlays)
{
    add(symbolDef("walk", 5));
    auto clip = createClip("walk");
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 5);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(errors().empty());
}

} // namespace
} // namespace platform::testing
