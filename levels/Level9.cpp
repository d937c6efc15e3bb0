#include "levels/Level9.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level9::Level9(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl9");
    SOST = 1;
}

AllLevels::Zones Level9::zones()
{
    return {
        {"z_gnorp", &Level9::clickGnorp, START},
        {"z_camera", &Level9::clickCamera, START | AT_REST},
        {"z_laptop", &Level9::clickLaptop},
    };
}

// SOST cycles 1 -> 2 -> 1: the tap from 1 is the long laugh, the tap from 2 the short one, which counts only
// when it starts within the first 75 frames of a recording (the counter from 101 to 174).
void Level9::clickGnorp(MouseEvent&)
{
    if (r1 != 0) return;
    SOST = SOST + 1;
    if (SOST == 2) {
        hintStep(1);
        sprite()("gnorp").gotoAndStop(2);
        Zvuki::PLAY_PROMO(promo::s09_smehlong);
        r1 = 100;
        return;
    }
    SOST = 1;
    sprite()("gnorp").gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s09_smehshort);
    r1 = 175;
    if (otchet >= 1 && otchet <= 174) {
        _boo = true;
        hintStep(3);
    } else if (otchet != 0) {
        closeHints();
    } else {
        hintStep(0);
    }
}

// The camera stays armed after a recording starts; the counter test keeps it from starting a second one.
void Level9::clickCamera(MouseEvent&)
{
    if (r1 != 0) return;
    otchet = 100;
    sprite()("camera").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s09_beepcam);
    if (SOST == 2) {
        HINTS_FUNCITON(2, 2, SHOW_STEP);
    } else {
        closeHints();
    }
}

void Level9::clickLaptop(MouseEvent&)
{
    disarm("z_laptop");
    sprite()("gnorp").gotoAndStop(4);
    sprite()("notebook").gotoAndPlay(3);
    Zvuki::PLAY_PROMO(promo::s09_slowmosmeh);
    otchet = 1500;
    closeHints();
}

AllLevels::Checkpoints Level9::checkpoints()
{
    return {
        {200, [this] {
             sprite()("camera").gotoAndStop(1);
             Zvuki::PLAY_PROMO(promo::s09_beepcam2);
             DEL_LIS();
             if (_boo) {
                 otchet = 1000;
             } else {
                 closeHints();
                 _endBoo = true;
                 otchet = r1 != 0 ? 0 : 499;
             }
         }},
        {500, [this] {
             sprite()("gnorp").gotoAndStop(4);
             Zvuki::PLAY_PROMO(promo::s09_sad);
         }},
        {550, [this] { endWith(AllEvents::LOOSE); }},
        {1020, [this] {
             sprite()("notebook").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s09_success);
             otchet = 0;
             arm("z_laptop");
         }},
        {1740, [this] { endWith(AllEvents::WIN); }},
    };
}

AllLevels::Counters Level9::counters()
{
    return {
        {&r1, 200, [this] {
             sprite()("gnorp").gotoAndStop(3);
             if (_endBoo) otchet = 499;
         }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl9", {1}},
    {"kamera_283", {1, 9}},
    {"gnorp_pered_kameroi_284", platform::StopFrames::every()},
    {"notebook_play_287", {1, 2, 202}},
    {"hint_all9_290", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level9, 9);
