#include "levels/Level5.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <cmath>

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kEarthFall = 100;
constexpr int kSwingLaugh = 500;
constexpr int kMeal = 1000;
constexpr int kLaunch = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSwingGnorpRests{"all_swinging_207", "rest"};
const platform::FrameName kSwingGnorpLaughs{"all_swinging_207", "laughs"};
const platform::FrameName kSwingGnorpEats{"all_swinging_207", "eats"};
const platform::FrameName kSwingGnorpLegsReady{"all_swinging_207", "legs_ready"};
const platform::FrameName kSwingGnorpLaunched{"all_swinging_207", "launched"};
const platform::FrameName kSwingGnorpFalls{"all_swinging_207", "falls"};
const platform::FrameName kPipeGlows{"tubik_1_209", "glows"};
const platform::FrameName kLegsAtRest{"legs_push_208", "rest"};
const platform::FrameName kLegsSprung{"legs_push_208", "sprung"};
}

Level5::Level5(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl5");
}

AllLevels::Zones Level5::zones()
{
    return {
        {"z_earth", &Level5::clickEarth, START | AT_REST},
        {"z_her", &Level5::clickHER, START | AT_REST},
        {"z_eda", &Level5::clickEda, START | AT_REST},
        {"z_nogi", &Level5::clickNogi},
        {SCENE, &Level5::moving, Zone::On::Move},
        {SCENE, &Level5::upping, Zone::On::Release},
    };
}

platform::MovieClip& Level5::strat_m() const
{
    return sprite()("strat")("strat_m");
}

platform::MovieClip& Level5::legs_push() const
{
    return strat_m()("legs_push");
}

void Level5::clickEarth(MouseEvent&)
{
    startClosing(kEarthFall);
    strat_m().gotoAndStop(kSwingGnorpFalls);
    Zvuki::PLAY_PROMO(promo::s05_fall);
}

void Level5::clickHER(MouseEvent&)
{
    strat_m().gotoAndStop(kSwingGnorpLaughs);
    Zvuki::PLAY_PROMO(promo::s05_gnorpsmeh);
    otchet = kSwingLaugh;
}

void Level5::clickEda(MouseEvent&)
{
    disarm("z_her");
    disarm("z_eda");
    strat_m().gotoAndStop(kSwingGnorpEats);
    Zvuki::PLAY_PROMO(promo::s05_eat);
    otchet = kMeal;
    hintStep(1);
}

// The press on the legs only records where the push starts; the legs follow the distance from there.
void Level5::clickNogi(MouseEvent& e)
{
    _moving = true;
    _startX = e.stageX;
    _startY = e.stageY;
}

void Level5::moving(MouseEvent& e)
{
    if (!_moving) return;
    // Only a push up and to the right counts; any other direction reads as no push at all.
    double d = 0;
    if (e.stageX >= _startX && _startY >= e.stageY) {
        d = std::sqrt((e.stageX - _startX) * (e.stageX - _startX) + (_startY - e.stageY) * (_startY - e.stageY));
    }
    auto& legs = legs_push();
    if (d < 4 && legs.currentFrame() > legs.frameOf(kLegsAtRest)) {
        legs.gotoAndStop(kLegsAtRest);
    } else if (d > 115) {
        legs.gotoAndStop(kLegsSprung);
        startClosing(kLaunch);
        strat_m().gotoAndStop(kSwingGnorpLaunched);
        Zvuki::PLAY_PROMO(promo::s05_perda);
    } else {
        _snos = d;
        // The legs lean back a frame for every 4 pixels of push.
        legs.gotoAndStop(std::floor(_snos * 0.25));
    }
}

void Level5::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    legs_push().gotoAndStop(kLegsAtRest);
}

AllLevels::Checkpoints Level5::checkpoints()
{
    return {
        {kEarthFall + 140, [this] { endWith(AllEvents::LOOSE); }},
        {kSwingLaugh + 50, [this] {
             otchet = 0;
             strat_m().gotoAndStop(kSwingGnorpRests);
         }},
        {kMeal + 50, [this] {
             otchet = 0;
             strat_m().gotoAndStop(kSwingGnorpLegsReady);
             strat_m()("tubik").gotoAndStop(kPipeGlows);
             arm("z_nogi");
             arm(SCENE);
         }},
        {kLaunch + 100, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"all_swinging_207", platform::StopFrames::every()},
    {"astro_mm_216", {111}},
    {"legs_push_208", platform::StopFrames::every()},
    {"tubik_1_209", {1, 2}},
    {"hint_all5_219", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level5, 5);
