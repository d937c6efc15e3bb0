#include "levels/Level42.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <cmath>

using platform::MouseEvent;

namespace {
// The fence opens the gate once pulled up by more than this many pixels.
constexpr double kOpenPull = 98;
// Pixels of pull per raised frame of the fence.
constexpr double kPullPerFrame = 7;
constexpr int kGateOpenFrame = 15;
// After a release the fence sinks one frame per frame: frame 3515 - otchet, idle again at 3515.
constexpr int kSinkBase = 3514;
constexpr int kSinkEnd = 3515;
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
    if (y > _startY && zabor().currentFrame() > 1) {
        zabor().gotoAndStop(1);
        return;
    }
    if (y + kOpenPull < _startY) {
        zabor().gotoAndStop(kGateOpenFrame);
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

void Level42::moveBear(int sost, int from, int effect, int start)
{
    SOST = sost;
    sprite()("bear").gotoAndPlay(from);
    Zvuki::PLAY_PROMO(effect);
    otchet = start;
}

// SOST is where the bear shows: 0 nowhere, 1 at burrow 1, 2 at burrow 2. From burrow 2 to burrow 1 (and
// back) it hides first and shows again at 3110 (3210).
void Level42::click1(MouseEvent&)
{
    if (SOST == 0) {
        moveBear(1, 2, promo::s42_show, 3000);
    } else if (SOST == 1) {
        moveBear(0, 11, promo::s42_hide, 3000);
    } else if (SOST == 2) {
        moveBear(1, 32, promo::s42_hide, 3100);
    }
}

void Level42::click2(MouseEvent&)
{
    if (SOST == 0) {
        moveBear(2, 21, promo::s42_show, 3000);
    } else if (SOST == 1) {
        moveBear(2, 11, promo::s42_hide, 3200);
    } else if (SOST == 2) {
        moveBear(0, 32, promo::s42_hide, 3000);
    }
}

void Level42::clickCamera(MouseEvent&)
{
    DEL_LIS();
    closeHints();
    sprite()("sky").gotoAndPlay(2);
    Zvuki::DOP_CH_3(third::s42_timelaps);
    const bool bearAtBurrow1 = SOST == 1;
    if (!_booVorota) {
        sprite()("camera").gotoAndPlay(bearAtBurrow1 ? 201 : 2);
        otchet = bearAtBurrow1 ? 1000 : 500;
    } else {
        sprite()("camera").gotoAndPlay(401);
        otchet = bearAtBurrow1 ? 2000 : 1500;
    }
}

AllLevels::Checkpoints Level42::checkpoints()
{
    const auto runFrom = [this](int frame, int effect) {
        return [this, frame, effect] {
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
        {550, runFrom(2, promo::s42_gnorp1)},
        {700, beep},
        {720, [this] { endWith(AllEvents::LOOSE); }},
        {1050, runFrom(102, promo::s42_gnorp1)},
        {1200, beep},
        {1220, [this] { endWith(AllEvents::LOOSE); }},
        {1550, runFrom(201, promo::s42_gnorp2)},
        {1700, beep},
        {1720, [this] { endWith(AllEvents::WIN); }},
        {2050, runFrom(226, promo::s42_gnorp2)},
        {2200, beep},
        {2220, [this] { endWith(AllEvents::WIN); }},
        {3010, idle},
        {3110, [this] {
             sprite()("bear").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s42_show);
         }},
        {3120, idle},
        {3210, [this] {
             sprite()("bear").gotoAndPlay(21);
             Zvuki::PLAY_PROMO(promo::s42_show);
         }},
        {3220, idle},
    };
    for (int at = 3491; at < kSinkEnd; ++at) table.push_back({at, [this] { zabor().gotoAndStop(kSinkEnd - otchet); }});
    table.push_back({kSinkEnd, idle});
    return table;
}

GNORP_STOP_SYMBOLS({
    {"lvl42", {1}},
    {"sky_all_1056", {1, 200}},
    {"bear_all_1060", {1, 10, 20, 31, 40}},
    {"run1_1064", {1, 101, 200, 225, 251}},
    {"gnorp_stradaet_1067", {80}},
    {"zabor_up_1070", platform::StopFrames::every()},
    {"kamera_1071", {1, 200, 400, 600}},
    {"hint_all42_1073", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level42, 42);
