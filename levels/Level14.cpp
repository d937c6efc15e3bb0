#include "levels/Level14.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level14::Level14(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl14");
    armZone("z_her", &Level14::clickHer);
    armZone("z_girl", &Level14::clickGirl);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Level14::render1);
    HINT_PEREDELAN = true;
}

platform::MovieClip& Level14::girl() const
{
    return sprite()("girl");
}

void Level14::clickHer(MouseEvent&)
{
    if (otchet != 0) return;
    DEL_LIS();
    sprite()("her").gotoAndPlay(8);
    Zvuki::PLAY_PROMO(98);
    otchet = 100;
    HINTS_FUNCITON(-1, -1, 3);
}

// The spell zone takes one tap: it is disarmed at once and stays dead for the rest of the level.
void Level14::clickGirl(MouseEvent&)
{
    disarmZone("z_girl", &Level14::clickGirl);
    sprite()("magic").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(99);
    otchet = 500;
    HINTS_FUNCITON(-1, 1, 2);
}

void Level14::click2(MouseEvent&)
{
    if (otchet != 0) return;
    girl().gotoAndPlay(10 * SOST + 7);
    SOST = SOST + 1;
    if (SOST == 6) SOST = 0;

    if (SOST == 5) {
        HINTS_FUNCITON(-1, 2, 2);
    } else if (SOST == 0 && r1 == 1) {
        HINTS_FUNCITON(-1, -1, 3);
    } else {
        HINTS_FUNCITON(-1, 1, 2);
    }

    switch (SOST) {
    case 3:
        otchet = 1200;
        break;
    case 4:
        // The cuckoo loop of pose 3 lasts until the girl moves on.
        Zvuki::STOP_GAME_DOP_CH();
        otchet = 1000;
        break;
    case 0:
        if (r1 == 0) {
            otchet = 1000;
        } else {
            DEL_LIS();
            girl().gotoAndPlay(62);
            Zvuki::PLAY_PROMO(103);
            otchet = 2000;
        }
        break;
    default:
        otchet = 1000;
        break;
    }

    // The can answers only while the girl stands in pose 5; passing on to pose 0 with it closed takes it away.
    if (SOST == 5) {
        armZone("z_musorka", &Level14::clickMusor);
    } else if (SOST == 0 && r1 == 0) {
        disarmZone("z_musorka", &Level14::clickMusor);
    }
}

void Level14::clickMusor(MouseEvent&)
{
    if (otchet != 0) return;
    if (r1 == 1) {
        r1 = 0;
        sprite()("musorka").gotoAndPlay(9);
        Zvuki::PLAY_PROMO(102);
        otchet = 1500;
        HINTS_FUNCITON(-1, 2, 2);
    } else {
        r1 = 1;
        sprite()("musorka").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(101);
        otchet = 1500;
        // Swaps a shown page for the girl's own page; the lock stays as it is until her next pose.
        HINTS_FUNCITON(1, 1, 1);
    }
}

// Hint pages of this scene: step 0 and step 2 on the scene's overlay, step 1 on the overlay inside the girl.
void Level14::HINTS_FUNCITON(int frameOffset, int step, int mode)
{
    if (PhisicConstants::HINTS_BOO) {
        switch (frameOffset) {
        case 0:
            sprite()("hint").gotoAndStop(2);
            break;
        case 1:
            girl()("hint").gotoAndStop(2);
            sprite()("hint").gotoAndStop(1);
            break;
        case 2:
            sprite()("hint").gotoAndStop(3);
            girl()("hint").gotoAndStop(1);
            break;
        default:
            sprite()("hint").gotoAndStop(1);
            girl()("hint").gotoAndStop(1);
            break;
        }
    }
    HINT = step;
    HINTS_OVER(mode);
    AllLevels::HINTS_FUNCITON(frameOffset, step, mode);
}

void Level14::render1(Event&)
{
    if (otchet < 1) return;
    switch (++otchet) {
    case 200:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level14::render1);
        dispatchEvent(AllEvents(AllEvents::LOOSE));
        break;
    case 510:
        sprite().gotoAndStop(2);
        girl().gotoAndPlay(2);
        Zvuki::PLAY_PROMO(100);
        break;
    case 515: {
        otchet = 0;
        auto& zone = girl().child("z_girls");
        zone.buttonMode = true;
        zone.addEventListener(MouseEvent::MOUSE_DOWN, this, &Level14::click2);
        break;
    }
    case 1015:
        girl().gotoAndPlay(10 * SOST + 2);
        Zvuki::PLAY_PROMO(100);
        break;
    case 1025:
        otchet = 0;
        break;
    case 1215:
        girl().gotoAndPlay(10 * SOST + 2);
        Zvuki::GAME_DOP_CH(5);
        break;
    case 1225:
        otchet = 0;
        break;
    case 1515:
        otchet = 0;
        break;
    case 2040:
        sprite()("her").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(104);
        break;
    case 2150:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Level14::render1);
        dispatchEvent(AllEvents(AllEvents::WIN));
        break;
    }
}

void Level14::DEL_LIS()
{
    disarmZone("z_her", &Level14::clickHer);
    disarmZone("z_girl", &Level14::clickGirl);
    auto& girls = girl().child("z_girls");
    girls.buttonMode = false;
    girls.removeEventListener(MouseEvent::MOUSE_DOWN, this, &Level14::click2);
    disarmZone("z_musorka", &Level14::clickMusor);
}

void Level14::cleanUpBeforeRemoving()
{
    DEL_LIS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Level14::render1);
    detachScene();
    Zvuki::STOP_GAME_DOP_CH();
    AllLevels::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOL(lvl14, 1, 2);
GNORP_STOP_SYMBOL(pers_399, 1, 7, 24);
GNORP_STOP_SYMBOL(head_laugh_401, 50);
GNORP_STOP_SYMBOL(girl_all_405, 1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61, 69);
GNORP_STOP_SYMBOL(hint_all14_2_406, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
GNORP_STOP_SYMBOL(musorka2_422, 1, 8, 15);
GNORP_STOP_SYMBOL(oblachko_magia2_423, 1, 17);
GNORP_STOP_SYMBOL(hint_all14_424, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);

GNORP_LEVEL_CLASS(Level14, 14);
