// The scenes of positions 36-38 as the level classes rely on them: named children on every frame of their
// parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions36to38ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions36to38ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl1", {"z_bachok", "z_her", "z_gnorp", "z_pill", "gnorp", "her", "hint"}},
        {"gnorp_all_73", {"unitaz"}},
        {"pers_84", {"hand", "pills"}},
        {"lvl21", {"quillo", "z_quillo", "fade_all", "z_swipe", "loc2", "hint", "z_duck", "duck_found"}},
        {"lvl28", {"boy", "girl", "hint", "items", "z_left", "z_right"}},
        {"obj_scroll_729", {"gnorp"}},
        {"malchik_733", {"magic"}},
        {"devochka_739", {"magic"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions36to38ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    const Run runs[] = {
        // Level1: the ending, the flush, the flight, her hand, the two pill taps.
        {"lvl1", 2, 25}, {"gnorp_74", 2, 75}, {"gnorp_all_73", 7, 101}, {"pers_ruka_2_m_86", 2, 9},
        {"pills_m_85", 2, 5}, {"pills_m_85", 6, 30}, {"her_smeh_mm_88", 1, 50}, {"rot_smeh_m_80", 1, 50},
        // Level21: the fade out, the blind, his laugh, the key.
        {"fade_locs_575", 2, 14}, {"rulon_565", 2, 28}, {"pers_rot_smeh1m_573", 1, 51},
        {"duck6_found_578", 2, 75},
        // Level28: the strip's five runs, the pair's two laughs, the magic cloud.
        {"obj_scroll_729", 2, 10}, {"obj_scroll_729", 11, 20}, {"obj_scroll_729", 21, 30},
        {"obj_scroll_729", 41, 50}, {"obj_scroll_729", 61, 70}, {"malchik_733", 2, 50}, {"malchik_733", 53, 103},
        {"devochka_739", 2, 50}, {"devochka_739", 53, 103}, {"oblachko_magia24_735", 2, 17},
        {"mini_smeh_mm_724", 1, 50},
    };
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// The fade's second half runs past its last frame and comes to rest on frame 1, the picture without fade.
TEST_F(Positions36to38ScenesTest, TheFadeBetweenLocationsComesBackToRest)
{
    expectRunStopsAt("fade_locs_575", 15, 1);
}

// Scenes, still pictures and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions36to38ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl1", {1, 25}}, {"gnorp_all_73", {1, 2, 3, 4, 5, 6}}, {"pers_84", {1, 2, 3, 4}},
        {"hint_all1_91", all15},
        {"lvl21", {1, 2, 3}}, {"pers_567", {1, 2, 3, 4}}, {"hint_all21_576", all15},
        {"lvl28", {1}}, {"gnorp_face_730", {1, 2}}, {"malchik_733", {51}}, {"devochka_739", {51}},
        {"hint_all28_744", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages and the fade lie over the scene without taking the presses meant for what is under them.
TEST_F(Positions36to38ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        int frame;
    };
    const Case cases[] = {
        {"lvl1", "hint", 5}, {"lvl21", "hint", 3}, {"lvl21", "fade_all", 14}, {"lvl28", "hint", 3},
    };
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
