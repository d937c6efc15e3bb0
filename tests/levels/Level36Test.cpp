// Position 20: the videos' loop outlives neither the level nor the buddha's fight.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Level36Test : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        start(36);
    }
};

// The first and third videos play on the loop channel; a teardown in either, or in the fight that the third
// video's loop plays through, stops it.
TEST_F(Level36Test, TeardownMidVideoStopsTheLoop)
{
    struct Case {
        int screenTaps;
        bool buddha;
        int loop;
    };
    const Case cases[] = {{1, false, 11}, {3, false, 12}, {3, true, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenTaps << " screen taps, buddha " << c.buddha);
        for (int i = 0; i < c.screenTaps; ++i) {
            if (i > 0) ticks(130);
            tap("z_ekran");
        }
        ticks(20);
        if (c.buddha) {
            ticks(110);
            tap("z_buddha");
            ticks(30);
        }
        EXPECT_EQ(sounds("GAME_DOP_CH").back().n, c.loop);
        clearTrace();
        destroy();
        EXPECT_EQ(sounds(), (std::vector<SoundCall>{{"STOP_GAME_DOP_CH", 0, ""}}));
        freshStage();
    }
}

} // namespace
} // namespace levels_test
