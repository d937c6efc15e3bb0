// Position 19: the hint step after each vegetable, in every order they can be chopped.
#include "LevelFixture.h"

#include <array>

namespace levels_test {
namespace {

class Level16Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(16);
    }
};

// The hint points at the lowest-numbered vegetable still to chop, then at the bowl; a vegetable chopped out
// of that order leaves the step where it was. The bowl comes alive only after the last one's 50 frames.
TEST_F(Level16Test, HintFollowsTheNextVegetableInEveryOrder)
{
    struct Case {
        std::array<int, 3> order;
        std::array<int, 3> hintAfter;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}}, {{1, 3, 2}, {1, 1, 3}}, {{2, 1, 3}, {0, 2, 3}},
        {{2, 3, 1}, {0, 0, 3}}, {{3, 1, 2}, {0, 1, 3}}, {{3, 2, 1}, {0, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "order " << c.order[0] << c.order[1] << c.order[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(at("z_miska").buttonMode);
            tap("z_veg" + std::to_string(c.order[i]));
            EXPECT_EQ(level_->HINT, c.hintAfter[i]) << "after vegetable " << c.order[i];
            EXPECT_EQ(frame("gnorp"), c.order[i] + 1);
            ticks(49);
            EXPECT_FALSE(at("z_miska").buttonMode);
            ticks(1);
        }
        EXPECT_EQ(level_->SOST, 3);
        EXPECT_TRUE(at("z_miska").buttonMode);
        freshStage();
    }
}

} // namespace
} // namespace levels_test
