#include "levels/Level30.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level30::Level30(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl30");
    armZone("z_her", &Level30::clickHer);
    armZone("z_ventil", &Level30::clickVentil);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level30::render1);
}

void Level30::clickHer(MouseEvent&)
{
    if (otchet != 0) return;
    disarmZone("z_her", &Level30::clickHer);
    SOST = 1;
    sprite().gotoAndPlay(2);
    Zvuki::PLAY_PROMO(211);
    otchet = 100;
    HINTS_FUNCITON(-1, 1, 2);
}

void Level30::clickShirma(MouseEvent&)
{
    if (otchet != 0) return;
    disarmZone("z_shirma", &Level30::clickShirma);
    Zvuki::PLAY_PROMO(212);
    if (SOST == 1) {
        SOST = 2;
        sprite()("shirma").gotoAndPlay(2);
        otchet = 500;
        HINTS_FUNCITON(-1, 2, 2);
    } else {
        sprite()("shirma").gotoAndPlay(16);
        Zvuki::PLAY_PROMO(216);
        otchet = 2000;
        HINTS_FUNCITON(-1, -1, 3);
    }
}

// Before the walk the fan only whirs briefly and stays live; after it, the strong run decides the level.
void Level30::clickVentil(MouseEvent&)
{
    if (otchet != 0) return;
    if (SOST == 0) {
        sprite()("ventil").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(213);
        otchet = 700;
        return;
    }
    disarmZone("z_ventil", &Level30::clickVentil);
    sprite()("ventil").gotoAndPlay(21);
    Zvuki::PLAY_PROMO(214);
    otchet = 1000;
    if (SOST == 1) {
        HINTS_FUNCITON(-1, -1, 3);
    } else {
        HINTS_FUNCITON(-1, 3, 2);
    }
}

void Level30::render1(Event&)
{
    if (otchet < 1) return;
    switch (++otchet) {
    case 140:
        otchet = 0;
        armZone("z_shirma", &Level30::clickShirma);
        break;
    case 520:
    case 720:
        otchet = 0;
        break;
    case 1125:
        sprite()("ventil").gotoAndStop(1);
        if (SOST == 1) {
            DEL_LIS();
            sprite().gotoAndStop(41);
            Zvuki::PLAY_PROMO(215);
            otchet = 1500;
        } else {
            sprite().gotoAndStop(42);
            armZone("z_shirma", &Level30::clickShirma);
            otchet = 0;
        }
        break;
    case 1560:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level30::render1);
        dispatchEvent(AllEvents(AllEvents::LOOSE));
        break;
    case 2125:
        sprite()("gnorp").gotoAndStop(2);
        break;
    case 2215:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level30::render1);
        dispatchEvent(AllEvents(AllEvents::WIN));
        break;
    }
}

void Level30::DEL_LIS()
{
    disarmZone("z_her", &Level30::clickHer);
    disarmZone("z_shirma", &Level30::clickShirma);
    disarmZone("z_ventil", &Level30::clickVentil);
}

void Level30::cleanUpBeforeRemoving()
{
    DEL_LIS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level30::render1);
    detachScene();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(lvl30, 1, 40, 41, 42);
GNORP_STOP_SYMBOL(gnorp_na_kone_774, 1, 2);
GNORP_STOP_SYMBOL(gnorp_smeh_mm_777, 50);
GNORP_STOP_SYMBOL(horse_smile_m_779, 50);
GNORP_STOP_SYMBOL(kolesoM_783, 1, 20, 45);
GNORP_STOP_SYMBOL(shirma_786, 1, 15, 28);
GNORP_STOP_SYMBOL(hint_all30_787, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

GNORP_LEVEL_CLASS(Level30, 30);
