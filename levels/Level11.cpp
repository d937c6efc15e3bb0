#include "levels/Level11.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level11::Level11(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl11");
    armZone("z_orange", &Level11::clickOrange);
    armZone("z_gnorp", &Level11::clickGnorp);
    armZone("z_cherenok", &Level11::clickCherenok);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level11::render1);
    Zvuki::GAME_DOP_CH(18);
}

void Level11::clickOrange(MouseEvent&)
{
    if (otchet != 0) return;
    otchet = 100;
    sprite()("orange").gotoAndStop(2);
    Zvuki::PLAY_PROMO(78);
}

void Level11::clickCherenok(MouseEvent&)
{
    if (otchet != 0) return;
    // Strip k runs from frame 10(k-1)+2 to the peel's stop at 10k+1.
    sprite()("orange")("kozhura").gotoAndPlay(SOST * 10 + 2);
    SOST = SOST + 1;
    Zvuki::PLAY_PROMO(80);
    if (SOST <= 3) {
        otchet = 1000;
        HINTS_FUNCITON(-1, 0, 2);
    } else {
        DEL_LIS();
        otchet = 1500;
        HINTS_FUNCITON(-1, -1, 3);
    }
}

void Level11::clickGnorp(MouseEvent&)
{
    if (otchet != 0) return;
    DEL_LIS();
    sprite()("orange").gotoAndStop(4);
    Zvuki::PLAY_PROMO(79);
    otchet = 500;
    Zvuki::STOP_GAME_DOP_CH();
    HINTS_FUNCITON(-1, -1, 3);
}

void Level11::render1(Event&)
{
    if (otchet < 1) return;
    switch (++otchet) {
    case 150:
        otchet = 0;
        sprite()("orange").gotoAndStop(1);
        break;
    case 525:
        sprite()("orange").gotoAndPlay(5);
        break;
    case 575:
        Zvuki::PLAY_PROMO(78);
        break;
    case 650:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level11::render1);
        dispatchEvent(AllEvents(AllEvents::WIN));
        break;
    case 1010:
        otchet = 0;
        break;
    case 1510:
        sprite()("orange").gotoAndStop(3);
        Zvuki::STOP_GAME_DOP_CH();
        Zvuki::PLAY_PROMO(81);
        break;
    case 1650:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level11::render1);
        dispatchEvent(AllEvents(AllEvents::LOOSE));
        break;
    }
}

void Level11::DEL_LIS()
{
    disarmZone("z_orange", &Level11::clickOrange);
    disarmZone("z_gnorp", &Level11::clickGnorp);
    disarmZone("z_cherenok", &Level11::clickCherenok);
}

void Level11::cleanUpBeforeRemoving()
{
    DEL_LIS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level11::render1);
    detachScene();
    Zvuki::STOP_GAME_DOP_CH();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(lvl11, 1);
GNORP_STOP_SYMBOL(hint_all11_322, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
GNORP_STOP_SYMBOL(orange_all_311, 1, 2, 3, 4, 55);
GNORP_STOP_SYMBOL(kozhura_314, 1, 11, 21, 31, 41);
GNORP_STOP_SYMBOL(orange_rot_mm_321, 50);
GNORP_STOP_SYMBOL(gnorp_smeh_rot_m_317, 75);

GNORP_LEVEL_CLASS(Level11, 11);
