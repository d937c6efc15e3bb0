#include "levels/Level5.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <cmath>

using platform::Event;
using platform::MouseEvent;

Level5::Level5(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl5");
    armZone("z_earth", &Level5::clickEarth);
    armZone("z_her", &Level5::clickHER);
    armZone("z_eda", &Level5::clickEda);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level5::render1);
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
    if (otchet != 0) return;
    DEL_LIS();
    strat_m().gotoAndStop(6);
    Zvuki::PLAY_PROMO(31);
    otchet = 100;
    HINTS_FUNCITON(-1, -1, 3);
}

void Level5::clickHER(MouseEvent&)
{
    if (otchet != 0) return;
    strat_m().gotoAndStop(2);
    Zvuki::PLAY_PROMO(32);
    otchet = 500;
}

void Level5::clickEda(MouseEvent&)
{
    if (otchet != 0) return;
    disarmZone("z_her", &Level5::clickHER);
    disarmZone("z_eda", &Level5::clickEda);
    strat_m().gotoAndStop(3);
    Zvuki::PLAY_PROMO(33);
    otchet = 1000;
    HINTS_FUNCITON(-1, 1, 2);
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
        DEL_LIS();
        strat_m().gotoAndStop(5);
        otchet = 2000;
        Zvuki::PLAY_PROMO(34);
        HINTS_FUNCITON(-1, -1, 3);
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

void Level5::render1(Event&)
{
    if (otchet < 1) return;
    switch (++otchet) {
    case 240:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level5::render1);
        dispatchEvent(AllEvents(AllEvents::LOOSE));
        break;
    case 550:
        otchet = 0;
        strat_m().gotoAndStop(1);
        break;
    case 1050:
        otchet = 0;
        strat_m().gotoAndStop(4);
        strat_m()("tubik").gotoAndStop(2);
        armZone("z_nogi", &Level5::clickNogi);
        sprite().addEventListener(MouseEvent::MOUSE_MOVE, this, &Level5::moving);
        sprite().addEventListener(MouseEvent::MOUSE_UP, this, &Level5::upping);
        break;
    case 2100:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level5::render1);
        dispatchEvent(AllEvents(AllEvents::WIN));
        break;
    }
}

void Level5::DEL_LIS()
{
    disarmZone("z_earth", &Level5::clickEarth);
    disarmZone("z_her", &Level5::clickHER);
    disarmZone("z_eda", &Level5::clickEda);
    disarmZone("z_nogi", &Level5::clickNogi);
    sprite().removeEventListener(MouseEvent::MOUSE_MOVE, this, &Level5::moving);
    sprite().removeEventListener(MouseEvent::MOUSE_UP, this, &Level5::upping);
}

void Level5::cleanUpBeforeRemoving()
{
    DEL_LIS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level5::render1);
    detachScene();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(all_swinging_207, 1, 2, 3, 4, 5, 6);
GNORP_STOP_SYMBOL(astro_mm_216, 111);
GNORP_STOP_SYMBOL(legs_push_208, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                  24, 25, 26, 27, 28, 29, 30);
GNORP_STOP_SYMBOL(tubik_1_209, 1, 2);
GNORP_STOP_SYMBOL(hint_all5_219, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

GNORP_LEVEL_CLASS(Level5, 5);
