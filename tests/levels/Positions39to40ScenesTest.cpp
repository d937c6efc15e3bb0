// The scenes of positions 39 and 40 as the level classes rely on them: named children on every frame of
// their parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions39to40ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions39to40ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl18", {"her", "z_her", "kvad1", "kvad2", "kvad3", "kvad4", "kvad5", "z_kvad1", "z_kvad2", "z_kvad3",
                   "z_kvad4", "z_kvad5", "hint"}},
        {"lvl39", {"hint", "rychag", "gnorp1", "gnorp2", "z_car", "z_zarvel", "z_her", "z_rychag"}},
        {"lvl39_gnorp1", {"gnorpsmeh"}},
        {"gnorp_sidit_1007", {"gnorpsmeh"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions39to40ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    const Run runs[] = {
        {"lvl18", 2, 26},
        {"gnorp_kvadrat_1_506", 2, 1}, {"gnorp_kvadrat_2_509", 2, 9}, {"gnorp_kvadrat_2_509", 10, 17},
        {"gnorp_kvadrat_3_512", 2, 9}, {"gnorp_kvadrat_3_512", 10, 17}, {"gnorp_kvadrat_4_513", 2, 9},
        {"gnorp_kvadrat_4_513", 10, 17}, {"gnorp_kvadrat_5_514", 2, 9}, {"gnorp_kvadrat_5_514", 10, 17},
        {"smeh15fr_511", 1, 15},
        {"lvl39", 2, 51}, {"lvl39", 53, 65}, {"lvl39", 66, 76}, {"lvl39", 77, 88}, {"lvl39", 90, 140},
        {"lvl39", 141, 155}, {"lvl39", 156, 205}, {"lvl39", 206, 216},
        {"unicorn_rychag_full_1006", 2, 13}, {"unicorn_rychag_full_1006", 14, 25}, {"gnorp_sidit_1007", 2, 14},
        {"gnorp_rot_m_1009", 2, 1}, {"unicorn_laugh_m_1016", 1, 50},
    };
    // A clip whose only stop is frame 1 plays once to its end and comes back to rest there.
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// Scenes, still pictures and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions39to40ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl18", {1, 26}}, {"vlogger_499", {1, 2, 3, 4}}, {"hint_all18_515", all15},
        {"lvl39", {1, 51, 52, 89}}, {"hint_all39_1012", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages lie over the scene without taking the presses meant for what is under them.
TEST_F(Positions39to40ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        int frame;
    };
    const Case cases[] = {
        {"lvl18", "hint", 2}, {"lvl18", "hint", 3}, {"lvl39", "hint", 2}, {"lvl39", "hint", 6},
    };
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
