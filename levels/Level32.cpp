#include "levels/Level32.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level32::Level32(platform::DisplayObjectContainer* container)
    : _ar1{2, 18, 35, 52, 69, 87}
    , _ar2{0, 1, 0, 1, 0, 1}
{
    buildScene(container, "lvl32");
    armZone("z_homa", &Level32::click1);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level32::render1);
}

platform::MovieClip& Level32::action() const
{
    return sprite()("action");
}

// No counter test here: the tapped zone is disarmed at once and the next one is armed only when the step
// has ended, so no tap can reach this mid-step.
void Level32::click1(MouseEvent& e)
{
    if (SOST == 4) {
        DEL_LIS();
        HINTS_FUNCITON(-1, -1, 3);
    } else {
        if (SOST == 1) {
            HINTS_FUNCITON(-1, 0, 2);
        } else {
            HINTS_FUNCITON(-1, 1, 2);
        }
        auto* zone = dynamic_cast<platform::DisplayObject*>(e.currentTarget);
        if (!zone) throw platform::NullReferenceError("null reference: currentTarget");
        zone->removeEventListener(MouseEvent::MOUSE_DOWN, this, &Level32::click1);
        zone->buttonMode = false;
    }
    action().gotoAndStop(_ar1[SOST]);
    Zvuki::PLAY_PROMO(226 + _ar2[SOST]);
    otchet = 100;
}

void Level32::clickWin(MouseEvent&)
{
    DEL_LIS();
    action().gotoAndStop(87);
    Zvuki::PLAY_PROMO(227);
    otchet = 1000;
    HINTS_FUNCITON(-1, -1, 3);
}

void Level32::render1(Event&)
{
    if (otchet < 1) return;
    switch (++otchet) {
    case 115:
        action().gotoAndPlay(_ar1[SOST] + 1);
        break;
    case 180:
        SOST += 1;
        action().gotoAndStop(17 * SOST);
        if (SOST > 4) {
            Zvuki::PLAY_PROMO(228);
            otchet = 500;
        } else {
            otchet = 0;
        }
        if (SOST == 1 || SOST == 3) {
            armZone("z_gnorp", &Level32::click1);
        } else if (SOST == 2) {
            armZone("z_homa", &Level32::click1);
        } else if (SOST == 4) {
            armZone("z_homa", &Level32::click1);
            armZone("z_gnorp", &Level32::clickWin);
        }
        break;
    case 550:
        action().gotoAndStop(86);
        break;
    case 600:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level32::render1);
        dispatchEvent(AllEvents(AllEvents::LOOSE));
        break;
    case 1015:
        action().gotoAndPlay(88);
        break;
    case 1080:
        action().gotoAndStop(103);
        Zvuki::PLAY_PROMO(229);
        break;
    case 1130:
        action().gotoAndStop(104);
        break;
    case 1180:
        sprite().gotoAndPlay(2);
        Zvuki::PLAY_PROMO(230);
        break;
    case 1330:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level32::render1);
        dispatchEvent(AllEvents(AllEvents::WIN));
        break;
    }
}

void Level32::DEL_LIS()
{
    disarmZone("z_homa", &Level32::click1);
    disarmZone("z_gnorp", &Level32::click1);
    disarmZone("z_gnorp", &Level32::clickWin);
}

void Level32::cleanUpBeforeRemoving()
{
    DEL_LIS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level32::render1);
    detachScene();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(lvl32, 1, 58);
GNORP_STOP_SYMBOL(action_all_828, 1, 2, 16, 17, 18, 33, 34, 35, 50, 51, 52, 67, 68, 69, 84, 85, 86, 87, 102, 103, 104);
GNORP_STOP_SYMBOL(chip_smeh_mm_835, 50);
GNORP_STOP_SYMBOL(homa_strah_838, 1);
GNORP_STOP_SYMBOL(gnorp_smeh_mm_839, 50);
GNORP_STOP_SYMBOL(hint_all32_842, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

GNORP_LEVEL_CLASS(Level32, 32);
