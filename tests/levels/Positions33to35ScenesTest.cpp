// The scenes of positions 33-35 as the level classes rely on them: named children on every frame of their
// parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions33to35ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions33to35ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl12", {"z_monitor", "videos", "z_shtora", "rocket", "z_her", "her", "hint"}},
        {"videos_all_330", {"zastavka"}},
        {"her_all_348", {"magic"}},
        {"lvl19", {"z_her", "z_vedro", "z_musorka", "her", "hint"}},
        {"her_all_520", {"vedro", "musorka"}},
        {"lvl35", {"hint", "kvad", "sect1", "sect2", "sect3", "sect4", "sect5", "sect6", "sect7", "sect8", "sect9",
                   "sect10", "sect11", "sect12", "sect13", "gnorpfinal", "z_kvad"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions33to35ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    const Run runs[] = {
        {"accident_all_327", 2, 6}, {"accident_all_327", 7, 11}, {"accident_all_327", 12, 78},
        {"tv_black_333", 2, 9}, {"oblachko_magia2_350", 2, 17}, {"breaking_all_342", 1, 300},
        {"her_smeh_m_352", 1, 50},
        {"her_all_520", 3, 66}, {"her_all_520", 67, 147}, {"her_all_520", 149, 212}, {"her_all_520", 213, 222},
        {"musorka_full_523", 3, 12}, {"her_smeh_529", 1, 50}, {"verevka_razvorot_532", 1, 12},
        {"gnorp_rjet_537", 1, 60},
        {"lvl35", 2, 13}, {"kvad_896", 2, 100}, {"gnorp_art_m_913", 2, 76}, {"selvra_smeh_mm_919", 1, 50},
    };
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// Scenes, still pictures and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions33to35ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl12", {1}}, {"videos_all_330", {1, 2, 3, 4}}, {"her_all_348", {1, 2, 3, 4}},
        {"hint_all12_357", all15},
        {"lvl19", {1}}, {"her_all_520", {1, 2, 148}}, {"hint_all19_540", all15},
        {"lvl35", {1, 14}}, {"kvad_896", {1, 100}}, {"tre_1_898", {1, 2}}, {"treug_2_899", {1, 2}},
        {"treug_3_900", {1, 2}}, {"treug_4_901", {1, 2}}, {"treug_5_902", {1, 2}}, {"treug_6_903", {1, 2}},
        {"treug_7_904", {1, 2}}, {"treug_8_905", {1, 2}}, {"treug_9_906", {1, 2}}, {"treug_10_907", {1, 2}},
        {"treug_11_908", {1, 2}}, {"treug_12_909", {1, 2}}, {"treug_13_897", {1, 2}}, {"hint_all35_917", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages lie over the scene without taking the presses meant for what is under them.
TEST_F(Positions33to35ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        int frame;
    };
    const Case cases[] = {
        {"lvl12", "hint", 3}, {"lvl19", "hint", 4}, {"lvl35", "hint", 3},
    };
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
