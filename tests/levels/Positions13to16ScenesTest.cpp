// The scenes of positions 13-16 as the level classes rely on them: named children on every frame of their
// parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions13to16ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions13to16ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl38", {"action", "duck_found", "hint", "z_duck", "z_her"}},
        {"lvl22", {"boom", "fon1", "hint", "meteor", "vessa", "z_meteor", "z_vessa"}},
        {"lvl3", {"hint", "her", "gnorp", "z_bigmac", "z_kassa", "z_her", "z_duck", "duck_found"}},
        {"her_all_144", {"bigmac"}},
        {"lvl25", {"duck_found", "girl_all", "panel1", "panel2", "panel3", "z_duck"}},
        {"lvl25_girl", {"p1mod1", "p1mod2", "p1mod3", "p1mod4", "p1mod5", "p2mod1", "p2mod2", "p2mod3", "cry"}},
        {"panel1_lvl25", {"mod1", "mod2", "mod3", "mod4", "mod5", "hint"}},
        {"panel2_lvl25", {"mod1", "mod2", "mod3", "hint"}},
        {"panel3_lvl25", {"mod1"}},
        {"mod2_4_668", {"hint"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions13to16ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    const Run runs[] = {
        {"fall_996", 2, 15}, {"pers_rot_mm_998", 1, 50}, {"duck10_found_1002", 2, 75},
        {"lvl22", 2, 50}, {"lvl22", 51, 75}, {"meteor_all_584", 4, 56},
        {"her_all_144", 7, 15}, {"closed_138", 4, 51}, {"closed_138", 52, 61}, {"pers_rot_m2_m_151", 1, 50},
        {"duck1_found_158", 2, 75},
        {"lvl25", 2, 10}, {"lvl25", 11, 19}, {"lvl25", 20, 26}, {"lvl25", 27, 65}, {"duck7_found_669", 2, 75},
    };
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// Scenes, poses, items and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions13to16ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const std::vector<int> both = {1, 2};
    const Still stills[] = {
        {"lvl38", {1}}, {"action_993", range(1, 101)}, {"hint_all38_1000", all15},
        {"lvl22", {1, 50, 75}}, {"fon_basic_581", range(1, 4)}, {"meteor_all_584", {1, 2, 3}},
        {"vessa_on_ball_586", range(1, 4)}, {"hint_all22_590", all15},
        {"her_all_144", range(1, 6)}, {"closed_138", {1, 2, 3}}, {"hint_all3_156", all15},
        {"pudra_641", both}, {"makiyazh_brovi_642", both}, {"makiyazh_glaza_643", both},
        {"makiyazh_guby_644", both}, {"kosmetika_pudra_645", both}, {"opuh_face_646", both},
        {"strash_nos_648", both}, {"strash_pryshy_649", both}, {"cry_m_650", both},
        {"mod1_1_654", both}, {"mod1_2_656", both}, {"mod1_3_657", both}, {"mod1_4_658", both},
        {"mod1_5_659", both}, {"mod2_1_663", both}, {"mod2_2_664", both}, {"mod2_3_665", both},
        {"mod2_4_668", both}, {"hint_all25_660", all15}, {"lvl25_hint_panel2", both},
        {"lvl25_hint_panel3", {1, 2, 3}},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages lie over the zones without taking their presses.
TEST_F(Positions13to16ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        int frame;
    };
    const Case cases[] = {{"lvl38", "hint", 2}, {"lvl22", "hint", 2}, {"lvl3", "hint", 2}};
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
