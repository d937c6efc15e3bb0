#include "levels/Level8.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level8::Level8(platform::DisplayObjectContainer* container)
    : _startX{923, 72}
{
    buildScene(container, "lvl8");
    armZone("z_her", &Level8::clickHER);
    armZone("z_mafon", &Level8::clickMafon);
    armZone("helmet", &Level8::clickHelmet);
    sprite().addEventListener(MouseEvent::MOUSE_UP, this, &Level8::upping);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level8::render1);
    KEYS_START(1);
}

void Level8::clickHER(MouseEvent&)
{
    if (otchet != 0) return;
    sprite()("her")("head").gotoAndStop(3);
    Zvuki::PLAY_PROMO(59);
    otchet = 100;
}

void Level8::clickHelmet(MouseEvent&)
{
    if (otchet != 0) return;
    _moving = true;
    sprite()("helmet").startDrag(false);
}

// The drop is judged by where the helmet itself landed, not by the pointer.
void Level8::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    auto& helmet = sprite()("helmet");
    helmet.stopDrag();
    if (helmet.x > 850 && helmet.x < 950 && helmet.y > 250 && helmet.y < 320) {
        disarmZone("helmet", &Level8::clickHelmet);
        sprite().removeEventListener(MouseEvent::MOUSE_UP, this, &Level8::upping);
        disarmZone("z_her", &Level8::clickHER);
        sprite()("her")("head").gotoAndStop(2);
        Zvuki::PLAY_PROMO(61);
        SOST = 1;
        HINTS_FUNCITON(-1, 1, 2);
        helmet.gotoAndStop(2);
    } else {
        helmet.x = _startX.x;
        helmet.y = _startX.y;
    }
}

void Level8::clickMafon(MouseEvent&)
{
    if (otchet != 0) return;
    HINTS_FUNCITON(-1, -1, 3);
    DEL_LIS();
    Zvuki::STOP_MUSIC();
    sprite()("mafon").gotoAndStop(2);
    Zvuki::PLAY_PROMO(60);
    otchet = 1000 * (SOST + 1);
}

void Level8::render1(Event&)
{
    if (otchet < 1) return;
    switch (++otchet) {
    case 125:
        sprite()("her")("head").gotoAndStop(1);
        otchet = 0;
        break;
    case 1050:
        sprite()("flashwhite").gotoAndPlay(2);
        Zvuki::CHANGE_FON_MUSIC(29);
        sprite()("her")("head").gotoAndStop(4);
        break;
    case 1250:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level8::render1);
        dispatchEvent(AllEvents(AllEvents::LOOSE));
        break;
    case 2050:
        sprite()("flashwhite").gotoAndPlay(2);
        sprite().gotoAndStop(2);
        Zvuki::CHANGE_FON_MUSIC(30);
        break;
    case 2250:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level8::render1);
        dispatchEvent(AllEvents(AllEvents::WIN));
        break;
    }
}

void Level8::DEL_LIS()
{
    disarmZone("z_her", &Level8::clickHER);
    disarmZone("z_mafon", &Level8::clickMafon);
    disarmZone("helmet", &Level8::clickHelmet);
    sprite().removeEventListener(MouseEvent::MOUSE_UP, this, &Level8::upping);
    // A release the scene never received (over the overlay, say) leaves the helmet dragging; with its
    // release listener gone nothing would ever drop it, so a running drag ends here, where the helmet is.
    if (_moving) {
        _moving = false;
        sprite()("helmet").stopDrag();
    }
}

void Level8::cleanUpBeforeRemoving()
{
    DEL_LIS();
    DESTROY_KEYS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level8::render1);
    detachScene();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(lvl8, 1, 2);
GNORP_STOP_SYMBOL(duck2_found_272, 1, 75);
GNORP_STOP_SYMBOL(flash_hs_white_273, 1, 18);
GNORP_STOP_SYMBOL(her_head_264, 1, 2, 3, 4);
GNORP_STOP_SYMBOL(hint_all8_274, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
GNORP_STOP_SYMBOL(magnitophone_m_261, 1, 2);
GNORP_STOP_SYMBOL(shlem_271, 1, 2);

GNORP_LEVEL_CLASS(Level8, 8);
