// The scenes of positions 41 and 42 as the level classes rely on them: named children on every frame of
// their parent, and the stop frames each animation runs to.
#include "LevelFixture.h"

namespace levels_test {
namespace {

class Positions41to42ScenesTest : public LevelFixture {};

TEST_F(Positions41to42ScenesTest, NamedChildrenLiveOnEveryFrame)
{
    struct Case {
        const char* symbol;
        std::vector<const char*> children;
    };
    const Case cases[] = {
        {"lvl41", {"bird", "her", "hint", "morda1", "morda2", "morda3", "morda4", "morda5", "z_final", "z_her",
                   "z_morda1", "z_morda2", "z_morda3", "z_morda4", "z_morda5"}},
        {"lvl42", {"bear", "camera", "hint", "run", "sky", "z_camera", "z_nora1", "z_nora2", "z_zabor1", "z_zabor2",
                   "zabor"}},
    };
    for (const auto& c : cases) expectChildrenOnEveryFrame(c.symbol, c.children);
}

TEST_F(Positions41to42ScenesTest, AnimationsRunToTheirStopFrames)
{
    struct Run {
        const char* symbol;
        int from;
        int stopsAt;
    };
    const Run runs[] = {
        {"obz_full_1044", 3, 22},   {"obz_full_1044", 23, 58},  {"gnorp_head_1040", 4, 24},
        {"gnorp_head2_1043", 4, 24}, {"blow_m_1034", 1, 13},     {"her_rto_smeh_m_1035", 1, 50},
        {"bird_smeh_m_1048", 1, 50}, {"sky_all_1056", 2, 200},   {"bear_all_1060", 2, 10},
        {"bear_all_1060", 11, 20},   {"bear_all_1060", 21, 31},  {"bear_all_1060", 32, 40},
        {"run1_1064", 2, 101},       {"run1_1064", 102, 200},    {"run1_1064", 201, 225},
        {"run1_1064", 226, 251},     {"gnorp_stradaet_1067", 1, 80}, {"kamera_1071", 2, 200},
        {"kamera_1071", 201, 400},   {"kamera_1071", 401, 600},
    };
    for (const auto& r : runs) expectRunStopsAt(r.symbol, r.from, r.stopsAt);
}

// The bird's flight is shorter than the 100 frames of a flight sequence: it is back at rest for the next one.
TEST_F(Positions41to42ScenesTest, BirdComesBackToRestWithinAFlight)
{
    auto bird = onStage("bird_fly_all_1051");
    bird->gotoAndPlay(2);
    ticks(99);
    EXPECT_EQ(bird->currentFrame(), 1);
    ticks(3);
    EXPECT_EQ(bird->currentFrame(), 1) << "rests there";
}

// Scenes, still pictures and overlays that the levels only send to a frame stay where they are sent.
TEST_F(Positions41to42ScenesTest, StillFramesHold)
{
    struct Still {
        const char* symbol;
        std::vector<int> frames;
    };
    const std::vector<int> all15 = range(1, 15);
    const Still stills[] = {
        {"lvl41", {1}},           {"lvl42", {1}},           {"obz_full_1044", {1, 2}},
        {"gnorp_head_1040", {1, 2, 3}}, {"gnorp_head2_1043", {1, 2, 3}}, {"zabor_up_1070", all15},
        {"hint_all41_1052", all15}, {"hint_all42_1073", all15},
    };
    for (const auto& s : stills) expectFramesHold(s.symbol, s.frames);
}

// Hint pages lie over the scene without taking its presses.
TEST_F(Positions41to42ScenesTest, OverlaysLetPressesThrough)
{
    struct Case {
        const char* scene;
        int frame;
    };
    const Case cases[] = {{"lvl41", 2}, {"lvl41", 3}, {"lvl41", 4}, {"lvl42", 2}, {"lvl42", 3}};
    for (const auto& c : cases) expectOverlayLetsPressesThrough(c.scene, "hint", c.frame);
}

} // namespace
} // namespace levels_test
