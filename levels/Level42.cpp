#include "levels/Level42.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <cmath>

using platform::MouseEvent;

namespace {
// The fence opens the gate once pulled up by more than this many pixels.
constexpr double kOpenPull = 98;
// Pixels of pull per raised frame of the fence.
constexpr double kPullPerFrame = 7;
// After a release the fence sinks one frame per frame: frame kSinkEnd - otchet, idle again at kSinkEnd.
constexpr int kSinkBase = 3514;
constexpr int kSinkEnd = 3515;
// Where the handlers set the counter; each sequence's rows count from its start. The camera's four films
// differ by the gate and by the bear at burrow 1, which laughs at the Gnorp's run.
constexpr int kRunIntoGate = 500;
constexpr int kRunIntoGateBearLaughs = 1000;
constexpr int kRunThrough = 1500;
constexpr int kRunThroughBearLaughs = 2000;
constexpr int kBearMoves = 3000;
constexpr int kBearToBurrow1 = 3100;
constexpr int kBearToBurrow2 = 3200;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kGateShut{"zabor_up_1070", "shut"};
const platform::FrameName kGateOpen{"zabor_up_1070", "open"};
const platform::FrameName kBearPopsUpAt1{"bear_all_1060", "pops_up_at_burrow1"};
const platform::FrameName kBearDucksAt1{"bear_all_1060", "ducks_at_burrow1"};
const platform::FrameName kBearPopsUpAt2{"bear_all_1060", "pops_up_at_burrow2"};
const platform::FrameName kBearDucksAt2{"bear_all_1060", "ducks_at_burrow2"};
const platform::FrameName kBearAt2WatchesRunIntoGate{"lvl42_bear_at2", "watches_run_into_gate"};
const platform::FrameName kBearAt2WatchesRunThrough{"lvl42_bear_at2", "watches_run_through"};
const platform::FrameName kDayAndNightPass{"sky_all_1056", "day_and_night_pass"};
const platform::FrameName kCameraFilmsGateShut{"kamera_1071", "films_gate_shut"};
const platform::FrameName kCameraFilmsBearOut{"kamera_1071", "films_bear_out"};
const platform::FrameName kCameraFilmsGateOpen{"kamera_1071", "films_gate_open"};
const platform::FrameName kGnorpRunsIntoGate{"run1_1064", "runs_into_gate"};
const platform::FrameName kGnorpRunsIntoGateBearLaughs{"run1_1064", "runs_into_gate_bear_laughs"};
const platform::FrameName kGnorpRunsThrough{"run1_1064", "runs_through"};
const platform::FrameName kGnorpRunsThroughBearLaughs{"run1_1064", "runs_through_bear_laughs"};
}

Level42::Level42(platform::DisplayObjectContainer* container)
{
    channels.third = true;
    buildScene(container, "lvl42");
}

AllLevels::Zones Level42::zones()
{
    return {
        {"z_camera", &Level42::clickCamera, START | AT_REST},
        {"z_nora1", &Level42::click1, START | AT_REST},
        {"z_nora2", &Level42::click2, START | AT_REST},
        {SCENE, &Level42::upping, Zone::On::Release, START},
        {SCENE, &Level42::moving, Zone::On::Move, START},
        {"z_zabor1", &Level42::clickZabor, START | AT_REST},
        {"z_zabor2", &Level42::clickZabor, START | AT_REST},
    };
}

platform::MovieClip& Level42::zabor() const
{
    return sprite()("zabor");
}

void Level42::clickZabor(MouseEvent& e)
{
    _moving = true;
    _startY = e.stageY;
}

// The fence follows the pointer up in 7-pixel steps; below the press point it drops at once.
void Level42::moving(MouseEvent& e)
{
    if (!_moving) return;
    const double y = e.stageY;
    if (y > _startY && zabor().currentFrame() > zabor().frameOf(kGateShut)) {
        zabor().gotoAndStop(kGateShut);
        return;
    }
    if (y + kOpenPull < _startY) {
        zabor().gotoAndStop(kGateOpen);
        Zvuki::PLAY_PROMO(promo::s42_wow);
        disarm(SCENE);
        disarm("z_zabor1");
        disarm("z_zabor2");
        _booVorota = true;
        hintStep(1);
        return;
    }
    // A pull below one step shows frame 1.
    const int n = static_cast<int>(std::floor((_startY - y) / kPullPerFrame));
    if (zabor().currentFrame() != n) zabor().gotoAndStop(n);
}

void Level42::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    otchet = kSinkBase - zabor().currentFrame();
}

void Level42::moveBear(int sost, const platform::FrameName& from, int effect, int start)
{
    SOST = sost;
    sprite()("bear").gotoAndPlay(from);
    Zvuki::PLAY_PROMO(effect);
    otchet = start;
}

// SOST is where the bear shows: 0 nowhere, 1 at burrow 1, 2 at burrow 2. From burrow 2 to burrow 1 (and
// back) it hides first and shows again at kBearToBurrow1 + 10 (kBearToBurrow2 + 10).
void Level42::click1(MouseEvent&)
{
    if (SOST == 0) {
        moveBear(1, kBearPopsUpAt1, promo::s42_show, kBearMoves);
    } else if (SOST == 1) {
        moveBear(0, kBearDucksAt1, promo::s42_hide, kBearMoves);
    } else if (SOST == 2) {
        moveBear(1, kBearDucksAt2, promo::s42_hide, kBearToBurrow1);
    }
}

void Level42::click2(MouseEvent&)
{
    if (SOST == 0) {
        moveBear(2, kBearPopsUpAt2, promo::s42_show, kBearMoves);
    } else if (SOST == 1) {
        moveBear(2, kBearDucksAt1, promo::s42_hide, kBearToBurrow2);
    } else if (SOST == 2) {
        moveBear(0, kBearDucksAt2, promo::s42_hide, kBearMoves);
    }
}

void Level42::clickCamera(MouseEvent&)
{
    DEL_LIS();
    closeHints();
    sprite()("sky").gotoAndPlay(kDayAndNightPass);
    Zvuki::DOP_CH_3(third::s42_timelaps);
    const bool bearAtBurrow1 = SOST == 1;
    // Out at burrow 2 the bear has no part in the film, but it watches the run from there.
    if (SOST == 2) {
        sprite()("bear")("at2").gotoAndPlay(_booVorota ? kBearAt2WatchesRunThrough : kBearAt2WatchesRunIntoGate);
    }
    if (!_booVorota) {
        sprite()("camera").gotoAndPlay(bearAtBurrow1 ? kCameraFilmsBearOut : kCameraFilmsGateShut);
        otchet = bearAtBurrow1 ? kRunIntoGateBearLaughs : kRunIntoGate;
    } else {
        sprite()("camera").gotoAndPlay(kCameraFilmsGateOpen);
        otchet = bearAtBurrow1 ? kRunThroughBearLaughs : kRunThrough;
    }
}

AllLevels::Checkpoints Level42::checkpoints()
{
    const auto runFrom = [this](const platform::FrameName& frame, int effect) {
        return [this, &frame, effect] {
            sprite()("run").gotoAndPlay(frame);
            Zvuki::PLAY_PROMO(effect);
        };
    };
    const auto beep = [] {
        Zvuki::STOP_3();
        Zvuki::PLAY_PROMO(promo::s42_pik);
    };
    const auto idle = [this] { otchet = 0; };
    Checkpoints table{
        {kRunIntoGate + 50, runFrom(kGnorpRunsIntoGate, promo::s42_gnorp1)},
        {kRunIntoGate + 200, beep},
        {kRunIntoGate + 220, [this] { endWith(AllEvents::LOOSE); }},
        {kRunIntoGateBearLaughs + 50, runFrom(kGnorpRunsIntoGateBearLaughs, promo::s42_gnorp1)},
        {kRunIntoGateBearLaughs + 200, beep},
        {kRunIntoGateBearLaughs + 220, [this] { endWith(AllEvents::LOOSE); }},
        {kRunThrough + 50, runFrom(kGnorpRunsThrough, promo::s42_gnorp2)},
        {kRunThrough + 200, beep},
        {kRunThrough + 220, [this] { endWith(AllEvents::WIN); }},
        {kRunThroughBearLaughs + 50, runFrom(kGnorpRunsThroughBearLaughs, promo::s42_gnorp2)},
        {kRunThroughBearLaughs + 200, beep},
        {kRunThroughBearLaughs + 220, [this] { endWith(AllEvents::WIN); }},
        {kBearMoves + 10, idle},
        {kBearToBurrow1 + 10, [this] {
             sprite()("bear").gotoAndPlay(kBearPopsUpAt1);
             Zvuki::PLAY_PROMO(promo::s42_show);
         }},
        {kBearToBurrow1 + 20, idle},
        {kBearToBurrow2 + 10, [this] {
             sprite()("bear").gotoAndPlay(kBearPopsUpAt2);
             Zvuki::PLAY_PROMO(promo::s42_show);
         }},
        {kBearToBurrow2 + 20, idle},
    };
    for (int at = 3491; at < kSinkEnd; ++at) table.push_back({at, [this] { zabor().gotoAndStop(kSinkEnd - otchet); }});
    table.push_back({kSinkEnd, idle});
    return table;
}

GNORP_STOP_SYMBOLS({
    {"lvl42", {1}},
    {"sky_all_1056", {1, 200}},
    {"bear_all_1060", {1, 10, 20, 31, 40}},
    {"lvl42_bear_at2", {1, 86, 168}},
    {"run1_1064", {1, 101, 200, 225, 251}},
    {"gnorp_stradaet_1067", {80}},
    {"zabor_up_1070", platform::StopFrames::every()},
    {"kamera_1071", {1, 200, 400, 600}},
    {"hint_all42_1073", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level42, 42);
