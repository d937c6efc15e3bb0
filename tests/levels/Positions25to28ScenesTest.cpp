// The scenes of positions 25-28 as the level classes rely on them: named children on every frame of their
// parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions25to28ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions25to28ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl27", {"duck_found", "hint", "micro", "otvertka", "tibbo", "uho", "z_duck", "z_face", "z_mic",
                   "z_otvertka", "z_shurup", "z_uho"}},
        {"lvl27_tibbo", {"tibboface"}},
        {"lvl17", {"rainbow", "her", "z_her", "hint"}},
        {"rainbow_all_480", {"tucha", "z_bow1", "z_bow2", "z_bow3", "z_bow4"}},
        {"lvl4", {"z_her", "osminog", "magic", "hint"}},
        {"lvl9", {"z_gnorp", "gnorp", "z_camera", "camera", "z_laptop", "notebook", "hint"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions25to28ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    const Run runs[] = {
        {"lvl27", 2, 15}, {"lvl27", 16, 65}, {"otvert_m_715", 2, 10}, {"otvert_m_715", 11, 30},
        {"otvert_m_715", 31, 50}, {"shurup_uho_717", 2, 71}, {"microphone_719", 2, 140},
        {"microphone_719", 141, 153}, {"duck8_found_714", 2, 75},
        {"rainbow_all_480", 3, 51}, {"rainbow_all_480", 52, 75}, {"rainbow_all_480", 76, 100},
        {"rainbow_all_480", 101, 125}, {"pers_484", 2, 52}, {"smeh_mm_493", 1, 50},
        {"monst_final_spiral_198", 1, 76}, {"monst5_smeh_201", 1, 50},
        {"kamera_283", 2, 9}, {"notebook_play_287", 3, 202},
    };
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// Scenes, still pictures and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions25to28ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl27", {1, 15, 65, 66}}, {"tibbo_lico_708", {1, 2, 3, 4}}, {"hint_all27_721", all15},
        {"lvl17", {1}}, {"rainbow_all_480", {1, 2}}, {"pers_484", {1, 53, 54}}, {"pers_rot_m_487", {1}},
        {"hint_all17_495", all15},
        {"lvl4", range(1, 8)}, {"duck_all_160", {1}}, {"oblachko_magia2_177", {1}},
        {"hint_all4_178", all15},
        {"lvl9", {1}}, {"kamera_283", {1}}, {"gnorp_pered_kameroi_284", {1, 2, 3, 4}},
        {"notebook_play_287", {1, 2}}, {"hint_all9_290", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages and the magic puff lie over the scene without taking the presses meant for what is under them.
TEST_F(Positions25to28ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        int frame;
    };
    const Case cases[] = {
        {"lvl27", "hint", 4}, {"lvl17", "hint", 4}, {"lvl4", "hint", 6}, {"lvl4", "magic", 5},
        {"lvl9", "hint", 5},
    };
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
