#include "levels/Level5.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <cmath>

using platform::MouseEvent;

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
    startClosing(100);
    strat_m().gotoAndStop(6);
    Zvuki::PLAY_PROMO(promo::s05_fall);
}

void Level5::clickHER(MouseEvent&)
{
    strat_m().gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s05_gnorpsmeh);
    otchet = 500;
}

void Level5::clickEda(MouseEvent&)
{
    disarm("z_her");
    disarm("z_eda");
    strat_m().gotoAndStop(3);
    Zvuki::PLAY_PROMO(promo::s05_eat);
    otchet = 1000;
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
    if (d < 4 && legs_push().currentFrame() > 1) {
        legs_push().gotoAndStop(1);
    } else if (d > 115) {
        legs_push().gotoAndStop(30);
        startClosing(2000);
        strat_m().gotoAndStop(5);
        Zvuki::PLAY_PROMO(promo::s05_perda);
    } else {
        _snos = d;
        legs_push().gotoAndStop(std::floor(_snos * 0.25));
    }
}

void Level5::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    legs_push().gotoAndStop(1);
}

AllLevels::Checkpoints Level5::checkpoints()
{
    return {
        {240, [this] { endWith(AllEvents::LOOSE); }},
        {550, [this] {
             otchet = 0;
             strat_m().gotoAndStop(1);
         }},
        {1050, [this] {
             otchet = 0;
             strat_m().gotoAndStop(4);
             strat_m()("tubik").gotoAndStop(2);
             arm("z_nogi");
             arm(SCENE);
         }},
        {2100, [this] { endWith(AllEvents::WIN); }},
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
