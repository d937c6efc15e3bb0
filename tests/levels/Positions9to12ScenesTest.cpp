// The scenes of positions 9-12 as the level classes rely on them: named children on every frame of their
// parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions9to12ScenesTest : public LevelFixture {};

// Teardown and late checkpoints reach these children whatever frame their parent shows.
TEST_F(Positions9to12ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl13", {"artists", "juri1", "juri2", "juri3", "zriteli", "z_jur1", "z_jur2", "z_jur3", "z_vokalo",
                   "duck_found", "z_duck", "hint"}},
        {"artists_all_377", {"z_singer1", "z_singer2", "z_singer3", "z_art_start"}},
        {"zal_all_387", {"voko"}},
        {"lvl20", {"her", "z_her", "z_baby", "duck_found", "z_duck", "hint"}},
        {"lvl6", {"cat", "head_gnorp", "z_cat", "z_gnorp", "hint"}},
        {"lvl31", {"but1", "but2", "but3", "but4", "but5", "hint", "train", "z_but1", "z_but4", "z_door"}},
        {"lvl31_train", {"door", "gnorp", "gudok", "bird", "her", "leg"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions9to12ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    const Run runs[] = {
        {"artists_all_377", 2, 14}, {"artists_all_377", 15, 26}, {"artists_all_377", 27, 37},
        {"artists_all_377", 39, 49}, {"artists_all_377", 51, 61}, {"artists_all_377", 63, 72},
        {"juri_1_365", 4, 14}, {"juri_2_369", 4, 14}, {"juri_3_373", 4, 14}, {"vokalo_man_back_388", 2, 10},
        {"duck4_found_395", 2, 75},
        {"action_all_544", 2, 10}, {"action_all_544", 11, 19}, {"action_all_544", 20, 47},
        {"action_all_544", 49, 110}, {"her_smeh_547", 1, 25}, {"baby_smeh_m_555", 1, 50},
        {"duck5_found_558", 2, 75},
        {"lvl6", 2, 10}, {"lvl6", 11, 25}, {"cat_all_228", 2, 13}, {"cat_all_228", 14, 20},
        {"cat_all_228", 21, 32}, {"bang_palka_230", 1, 10}, {"gnorp_rot_mь_227", 1, 50},
        {"gnorp_all_815", 2, 95}, {"gnorp_all_815", 96, 154}, {"leg_all_812", 2, 10}, {"leg_all_812", 11, 19},
        {"leg_all_812", 20, 27}, {"leg_all_812", 28, 35}, {"pers_rot_mm_804", 1, 50},
    };
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// The horn and the bird run once and come back to rest on their first frame.
TEST_F(Positions9to12ScenesTest, GagsComeBackToRest)
{
    for (const char* symbol : {"poezd_gudok_799", "bird_all_814"}) {
        SCOPED_TRACE(symbol);
        auto clip = onStage(symbol);
        clip->gotoAndPlay(2);
        ticks(clip->totalFrames() + 5);
        EXPECT_EQ(clip->currentFrame(), 1);
        layer_->removeChild(clip);
    }
}

// Scenes, poses and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions9to12ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl13", {1}}, {"artists_all_377", {1, 14, 26, 37, 38, 49, 50, 61, 62, 72}},
        {"juri_1_365", {1, 2, 3, 14}}, {"juri_2_369", {1, 2, 3, 14}}, {"juri_3_373", {1, 2, 3, 14}},
        {"zal_all_387", {1, 2}}, {"vokalo_man_back_388", {1, 10}}, {"hint_all13_394", all15},
        {"lvl20", {1}}, {"action_all_544", {1, 10, 19, 47, 48, 110}}, {"hint_all20_557", all15},
        {"lvl6", {1, 10, 25}}, {"head1_223", range(1, 6)}, {"head_strah_226", {1}}, {"hint_all6_231", all15},
        {"lvl31", {1}}, {"poezd_dver_813", {1, 2}}, {"pers_machinist_802", range(1, 4)},
        {"leg_all_812", {1, 10, 19, 27, 35}}, {"gnorp_all_815", {1, 95, 154}}, {"hint_all31_824", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages lie over the scene without taking the presses meant for what is under them.
TEST_F(Positions9to12ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        const char* overlay;
        int frame;
    };
    const Case cases[] = {
        {"lvl13", "hint", 2}, {"lvl20", "hint", 3}, {"lvl6", "hint", 6}, {"lvl31", "hint", 4},
    };
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, c.overlay, c.frame);
}

} // namespace
} // namespace levels_test
