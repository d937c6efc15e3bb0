// The scenes of positions 29-32 as the level classes rely on them: named children on every frame of their
// parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions29to32ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions29to32ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl34", {"vundo", "z_vundo", "z_humo", "hint"}},
        {"lvl29", {"duck_found", "her", "hint", "tr1", "tr2", "tr3", "tr4", "tr5", "tr6", "tr7", "tr8", "tr9",
                   "tr10", "tr11", "tr12", "tr13", "tr14", "tr15", "tr16", "ventil", "z_duck", "z_her", "z_tr1",
                   "z_tr2", "z_tr3", "z_tr4", "z_ventil"}},
        {"vlogger_753", {"face"}},
        {"lvl7", {"hint", "cat", "her", "keyboard", "z_cat", "z_catkey", "z_her", "z_1", "z_2", "z_3", "z_4", "z_5",
                  "z_6", "z_7", "z_8", "z_9", "z_10", "z_11", "z_12"}},
        {"kote_full_242", {"mew"}},
        {"lvl2", {"z_play", "z_rew", "buttons_play", "gnorp", "z_dj_1", "z_dj_2", "z_gnorp", "kolonka1", "kolonka2",
                  "foxes_all", "hint"}},
        {"gnorp_dj_113", {"dj_1", "dj_2", "magic"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
    auto singer = onStage("lvl34_vundo");
    EXPECT_NE(singer->getChildByName("vundo_m"), nullptr);
    auto panel = onStage("lvl2_buttons_play");
    EXPECT_NE(panel->getChildByName("btn_play_1"), nullptr);
    EXPECT_NE(panel->getChildByName("btn_rew"), nullptr);
}

TEST_F(Positions29to32ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    std::vector<Run> runs = {
        {"lvl34", 51, 64}, {"lvl34", 65, 78}, {"lvl34", 79, 104}, {"vundo_smeh_mm_887", 1, 50},
        {"smeh_humon_m_891", 1, 50}, {"ventilcopy_748", 2, 99}, {"ventilcopy_748", 100, 163},
        {"vlogger_753", 2, 100}, {"gnorp_smeh_m_756", 1, 50}, {"duck9_found_769", 2, 75},
        {"cat_mew_rto_244", 1, 15}, {"pers_rot_mew_m_240", 1, 15}, {"oblachko_magia2_117", 2, 17},
        {"foxes_all_122", 3, 18},
    };
    for (int k = 1; k <= 12; ++k) runs.push_back({"sintezator_241", 10 * k, 10 * k + 6});
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// Scenes, still pictures and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions29to32ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl34", range(1, 50)}, {"astronaut_880", range(1, 5)}, {"lvl29", {1}}, {"truba_ugol_749", {1, 2}},
        {"truba_strait_750", {1, 2}}, {"truba_treugol_751", {1, 2}}, {"truba_treugol2_752", {1, 2}},
        {"vlogger_face_754", range(1, 5)}, {"lvl7", {1, 2}}, {"kote_full_242", range(1, 6)},
        {"pers_237", range(1, 4)}, {"gnorp_dj_113", range(1, 4)}, {"kolonka_1_109", {1, 2}},
        {"kolonka_2_111", {1, 2}}, {"k_play_pause_121", {1, 2}}, {"foxes_all_122", {1, 2}},
        {"hint_all34_889", all15}, {"hint_all29_768", all15}, {"hint_all7_250", all15}, {"hint_all2_132", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages lie over the zones without taking their presses.
TEST_F(Positions29to32ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        int frame;
    };
    const Case cases[] = {{"lvl34", 2}, {"lvl29", 6}, {"lvl7", 4}, {"lvl2", 3}};
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, "hint", c.frame);
}

} // namespace
} // namespace levels_test
