#include "levels/Level38.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <cmath>

using platform::Event;
using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kPulledDown = 100;
constexpr int kBalloonsBurst = 500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kHangingGnorpRests{"action_993", "rest"};
const platform::FrameName kHangingGnorpLanded{"action_993", "landed"};
const platform::FrameName kHangingGnorpFalls{"action_993", "balloons_burst"};
const platform::FrameName kFallTumbles{"fall_996", "tumbles"};
}

Level38::Level38(platform::DisplayObjectContainer* container)
    : MAX_DVIG(50)
{
    buildScene(container, "lvl38");
    _startX = sprite()("z_her").y;
    KEYS_START(9);
}

AllLevels::Zones Level38::zones()
{
    return {
        {SCENE, &Level38::upping, Zone::On::Release, START},
        {SCENE, &Level38::moving, Zone::On::Move, START},
        {"z_her", &Level38::clickHer, START},
    };
}

// A press takes hold wherever the figure is; the speed sum is left as it stands.
void Level38::clickHer(MouseEvent& e)
{
    _moving = true;
    _snos = e.stageY - sprite()("z_her").y;
    last_Y = e.stageY;
    current_Y = e.stageY;
    r1 = 10;
}

void Level38::moving(MouseEvent& e)
{
    if (!_moving) return;
    auto& her = sprite()("z_her");
    auto& action = sprite()("action");
    her.y = e.stageY - _snos;
    const double dy = her.y - _startX;
    if (dy > 260) {
        action.gotoAndStop(kHangingGnorpLanded);
        Zvuki::PLAY_PROMO(promo::s38_smeh);
        r1 = 0;
        startClosing(kPulledDown);
    } else if (dy < 0) {
        her.y = _startX;
        action.gotoAndStop(kHangingGnorpRests);
    } else {
        // 260 px of pull run through the poses, one per 2.6 px; pose 0 shows the clip's first frame.
        const int f = static_cast<int>(std::floor(static_cast<int>(dy) * 100 / 260.0));
        if (action.currentFrame() != f) action.gotoAndStop(f);
    }
    current_Y = e.stageY;
}

// The figure snaps home; the speed sum is left as it stands.
void Level38::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    sprite()("z_her").y = _startX;
    last_Y = 0;
    current_Y = 0;
    sprite()("action").gotoAndStop(kHangingGnorpRests);
    r1 = 0;
}

AllLevels::Checkpoints Level38::checkpoints()
{
    return {
        {kPulledDown + 130, [this] { endWith(AllEvents::WIN); }},
        {kBalloonsBurst + 70, [this] { endWith(AllEvents::LOOSE); }},
    };
}

void Level38::render1(Event& e)
{
    AllLevels::render1(e);
    if (r1 <= 0) return;
    // Once a frame, only the latest finger position counts against the last one seen.
    const double d = current_Y - last_Y;
    if (d > 0) {
        DELTA = DELTA + std::floor(d);
        if (DELTA >= MAX_DVIG) {
            fall();
        } else {
            last_Y = current_Y;
        }
    } else {
        last_Y = current_Y;
        if (DELTA > 0) DELTA = DELTA - 1;
    }
}

void Level38::fall()
{
    startClosing(kBalloonsBurst);
    r1 = 0;
    auto& action = sprite()("action");
    action.gotoAndStop(kHangingGnorpFalls);
    action("fall").gotoAndPlay(kFallTumbles);
    Zvuki::PLAY_PROMO(promo::s38_fall);
}

GNORP_STOP_SYMBOLS({
    {"lvl38", {1}},
    {"action_993", platform::StopFrames::every()},
    {"fall_996", {1, 15}},
    {"pers_rot_mm_998", {50}},
    {"hint_all38_1000", platform::StopFrames::every()},
    {"duck10_found_1002", {1, 75}},
});

GNORP_LEVEL_CLASS(Level38, 38);
