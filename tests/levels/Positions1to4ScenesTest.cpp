// The scenes of positions 1-4 as the level classes rely on them: named children on every frame of their
// parent, the stop frames each animation runs to, and overlays that leave the zones their presses.
#include "LevelFixture.h"

namespace levels_test {
namespace {

// Four table-driven tests check the scenes by symbol name. Each test walks a local table and
// passes its rows to one fixture helper, so covering another scene means adding a row. The run and
// still tables complement each other: a clip that plays in pieces has its playing ranges in the
// first and its resting frames in the second, so a change to a clip's frames usually touches both.
class Positions1to4ScenesTest : public LevelFixture {};

TEST_F(Positions1to4ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl5", {"z_earth", "z_her", "z_eda", "z_nogi", "strat", "hint"}},
        {"all_swinging_207", {"tubik", "legs_push"}},
        {"lvl11", {"orange", "z_orange", "z_cherenok", "z_gnorp", "hint"}},
        {"orange_all_311", {"kozhura"}},
        {"lvl32", {"action", "hint", "z_homa", "z_gnorp"}},
        {"lvl8", {"z_her", "z_mafon", "helmet", "her", "mafon", "flashwhite", "hint", "z_duck", "duck_found"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
    // These two children sit one level deeper, inside a named clip, and are looked up only on the
    // frame the scene is staged at. The table above covers the parents "strat" and "her" first.
    auto strat = onStage("lvl5");
    EXPECT_NE(strat->clip("strat").getChildByName("strat_m"), nullptr);
    auto woman = onStage("lvl8");
    EXPECT_NE(woman->clip("her").getChildByName("head"), nullptr);
}

TEST_F(Positions1to4ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        // A run starts just past a resting frame, or on frame 1 for clips that play from their
        // first frame.
        int from;
        int stopsAt;
    };
    // Consecutive runs may touch or leave a gap. kozhura_314 stops at 11 and the next run starts
    // at 12, while action_all_828 stops at 16 and restarts at 19, leaving 17 and 18 as still
    // poses.
    const Run runs[] = {
        {"lvl32", 2, 58},
        {"action_all_828", 3, 16}, {"action_all_828", 19, 33}, {"action_all_828", 36, 50},
        {"action_all_828", 53, 67}, {"action_all_828", 70, 84}, {"action_all_828", 88, 102},
        {"orange_all_311", 5, 55},
        {"kozhura_314", 2, 11}, {"kozhura_314", 12, 21}, {"kozhura_314", 22, 31}, {"kozhura_314", 32, 41},
        {"flash_hs_white_273", 2, 18}, {"duck2_found_272", 2, 75},
        {"astro_mm_216", 1, 111}, {"orange_rot_mm_321", 1, 50}, {"gnorp_smeh_rot_m_317", 1, 75},
        {"chip_smeh_mm_835", 1, 50}, {"gnorp_smeh_mm_839", 1, 50},
    };
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

TEST_F(Positions1to4ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    // For action_all_828 the stills and runs together account for frames 1 to 104: 1-2 hold, 3-16
    // play, 17-18 hold, 19-33 play, and so on, up to 103-104.
    const Still stills[] = {
        {"lvl5", {1}}, {"lvl11", {1}}, {"lvl32", {1, 58}}, {"lvl8", {1, 2}},
        {"all_swinging_207", range(1, 6)}, {"legs_push_208", range(1, 30)}, {"tubik_1_209", {1, 2}},
        {"orange_all_311", {1, 2, 3, 4, 55}}, {"kozhura_314", {1, 11, 21, 31, 41}},
        {"action_all_828", {1, 2, 16, 17, 18, 33, 34, 35, 50, 51, 52, 67, 68, 69, 84, 85, 86, 87, 102, 103, 104}},
        {"homa_strah_838", {1}},
        {"her_head_264", {1, 2, 3, 4}}, {"shlem_271", {1, 2}}, {"magnitophone_m_261", {1, 2}},
        {"flash_hs_white_273", {1, 18}}, {"duck2_found_272", {1, 75}},
        {"hint_all5_219", range(1, 15)}, {"hint_all11_322", range(1, 15)}, {"hint_all32_842", range(1, 15)},
        {"hint_all8_274", range(1, 15)},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages and the white flash lie over the scene without taking the presses of what is under them.
TEST_F(Positions1to4ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        // One row covers one frame, so an overlay with several pages needs a row for each page to
        // be checked.
        int frame;
    };
    const Case cases[] = {
        {"lvl5", "hint", 2}, {"lvl5", "hint", 3}, {"lvl11", "hint", 2}, {"lvl32", "hint", 2},
        {"lvl32", "hint", 3}, {"lvl8", "hint", 2}, {"lvl8", "hint", 3}, {"lvl8", "flashwhite", 5},
    };
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
