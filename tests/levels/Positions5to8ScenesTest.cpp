// The scenes of positions 5-8 as the level classes rely on them: named children on every frame of their
// parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions5to8ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions5to8ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl14", {"her", "z_her", "girl", "z_girl", "magic", "musorka", "z_musorka", "hint"}},
        {"girl_all_405", {"z_girls", "hint"}},
        {"lvl15", {"z_butplay", "timeline", "her", "z_her", "slon1", "slon2", "z_slon1", "z_slon2", "pers_final",
                   "hint"}},
        {"timeline_445", {"butplay", "time"}},
        {"lvl24", {"blender", "explosion", "her", "hint", "noklaphone", "z_blender", "z_ifon", "z_nokla"}},
        {"blender_622", {"tel1", "tel2"}},
        {"lvl30", {"hint", "shirma", "gnorp", "ventil", "z_her", "z_shirma", "z_ventil"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions5to8ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    std::vector<Run> runs = {
        {"pers_399", 2, 7}, {"pers_399", 8, 24}, {"girl_all_405", 62, 69}, {"musorka2_422", 2, 8},
        {"musorka2_422", 9, 15}, {"oblachko_magia2_423", 2, 17}, {"head_laugh_401", 1, 50},
        {"slon_1_428", 2, 11}, {"slon_1_428", 12, 80}, {"slon_2_432", 2, 11}, {"slon_2_432", 12, 81},
        {"pers_smeh_m_441", 2, 9}, {"pers_smeh_442", 1, 50}, {"fadeoutzoo_447", 1, 13}, {"fadeoutzoo2_448", 1, 12},
        {"muzhik_full_619", 2, 20}, {"muzhik_full_619", 21, 70}, {"blender_622", 2, 10}, {"tel1_fall_623", 2, 7},
        {"tel2_fall_624", 2, 9}, {"_3310_630", 4, 32}, {"blow_m_631", 2, 26},
        {"lvl30", 2, 40}, {"shirma_786", 2, 15}, {"shirma_786", 16, 28}, {"kolesoM_783", 2, 20},
        {"kolesoM_783", 21, 45}, {"gnorp_smeh_mm_777", 1, 50}, {"horse_smile_m_779", 1, 50},
    };
    for (int p = 0; p < 6; ++p) {
        runs.push_back({"girl_all_405", 10 * p + 2, 10 * p + 6});
        runs.push_back({"girl_all_405", 10 * p + 7, 10 * p + 11});
    }
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// Scenes, still pictures and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions5to8ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl14", {1, 2}}, {"lvl15", {1, 2, 3}}, {"lvl24", {1, 2}}, {"lvl30", {1, 40, 41, 42}},
        {"pers_436", {1, 2}}, {"gnorp_na_kone_774", {1, 2}}, {"_3310_630", {1, 2, 3}},
        {"blender_622", {1, 10, 11, 12, 13, 14, 15}},
        {"timeline_445", range(1, 19)},
        {"hint_all14_424", all15}, {"hint_all14_2_406", all15}, {"hint_all15_449", all15},
        {"hint_all24_632", all15}, {"hint_all30_787", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages and the spell cloud lie over the zones without taking their presses.
TEST_F(Positions5to8ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        int frame;
    };
    const Case cases[] = {
        {"lvl14", "hint", 3}, {"lvl15", "hint", 5}, {"lvl24", "hint", 4}, {"lvl30", "hint", 5},
        {"lvl14", "magic", 8},
    };
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
