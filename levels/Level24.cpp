#include "levels/Level24.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level24::Level24(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl24");
    armZone("z_nokla", &Level24::clickNokla);
    armZone("z_ifon", &Level24::clickIfon);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level24::render1);
}

void Level24::clickNokla(MouseEvent&)
{
    if (otchet != 0) return;
    SOST = SOST + 1;
    if (SOST <= 2) {
        sprite()("noklaphone").gotoAndStop(SOST + 1);
        Zvuki::PLAY_PROMO(162 + SOST);
        otchet = 100;
        HINTS_FUNCITON(-1, 0, 2);
    } else {
        disarmZone("z_nokla", &Level24::clickNokla);
        sprite()("noklaphone").gotoAndPlay(4);
        Zvuki::PLAY_PROMO(165);
        otchet = 200;
        // The new phone's zone keeps its hand cursor until it is tapped: that tells which step comes next.
        HINTS_FUNCITON(-1, sprite().child("z_ifon").buttonMode ? 1 : 2, 2);
    }
}

void Level24::clickIfon(MouseEvent&)
{
    if (otchet != 0) return;
    disarmZone("z_ifon", &Level24::clickIfon);
    sprite()("her").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(166);
    sprite()("blender")("tel2").gotoAndPlay(2);
    otchet = 100;
    armZone("z_blender", &Level24::clickBlender);
    if (SOST == 3) HINTS_FUNCITON(-1, 2, 2);
}

void Level24::clickBlender(MouseEvent&)
{
    if (otchet != 0) return;
    const int before = r1;
    r1 = r1 + 1;
    if (before == 0) {
        sprite()("blender").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(167);
        otchet = 100;
        // Closing the lid shuts the old phone out for good.
        disarmZone("z_nokla", &Level24::clickNokla);
        if (SOST > 2) {
            HINTS_FUNCITON(-1, 2, 2);
        } else {
            HINTS_FUNCITON(-1, -1, 3);
        }
        return;
    }
    DEL_LIS();
    HINTS_FUNCITON(-1, -1, 3);
    Zvuki::PLAY_PROMO(168);
    if (r1 + SOST == 5) {
        sprite()("blender").gotoAndStop(14);
        otchet = 1500;
    } else {
        sprite()("blender").gotoAndStop(11);
        otchet = 500;
    }
}

void Level24::render1(Event&)
{
    if (otchet < 1) return;
    switch (++otchet) {
    case 120:
    case 250:
        otchet = 0;
        break;
    case 226:
        sprite()("blender")("tel1").gotoAndPlay(2);
        break;
    case 575:
        sprite()("blender").gotoAndStop(12);
        Zvuki::PLAY_PROMO(169);
        break;
    case 650:
        sprite()("blender").gotoAndStop(13);
        break;
    case 670:
        sprite()("her").gotoAndPlay(21);
        Zvuki::PLAY_PROMO(170);
        break;
    case 740:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level24::render1);
        dispatchEvent(AllEvents(AllEvents::LOOSE));
        break;
    case 1575:
        sprite()("blender").gotoAndStop(15);
        Zvuki::PLAY_PROMO(171);
        break;
    case 1650:
        sprite()("explosion").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(172);
        break;
    case 1671:
        sprite().gotoAndStop(2);
        break;
    case 1751:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level24::render1);
        dispatchEvent(AllEvents(AllEvents::WIN));
        break;
    }
}

void Level24::DEL_LIS()
{
    disarmZone("z_nokla", &Level24::clickNokla);
    disarmZone("z_ifon", &Level24::clickIfon);
    disarmZone("z_blender", &Level24::clickBlender);
}

void Level24::cleanUpBeforeRemoving()
{
    DEL_LIS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level24::render1);
    detachScene();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(lvl24, 1, 2);
GNORP_STOP_SYMBOL(muzhik_full_619, 1, 20, 70);
GNORP_STOP_SYMBOL(blender_622, 1, 10, 11, 12, 13, 14, 15);
GNORP_STOP_SYMBOL(tel1_fall_623, 1, 7);
GNORP_STOP_SYMBOL(tel2_fall_624, 1, 9);
// Registered directly: the macro would glue this name's leading underscore into a double underscore, which
// C++ reserves in identifiers.
[[maybe_unused]] static const bool gnorp_symbol_class_nokla_3310_630 =
    ::platform::SymbolClasses::addStops("_3310_630", {1, 2, 3, 32});
GNORP_STOP_SYMBOL(blow_m_631, 1, 26);
GNORP_STOP_SYMBOL(hint_all24_632, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

GNORP_LEVEL_CLASS(Level24, 24);
