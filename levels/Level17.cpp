#include "levels/Level17.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level17::Level17(platform::DisplayObjectContainer* container)
    : _arr{52, 76, 101}
{
    buildScene(container, "lvl17");
    arm("rainbow.tucha");
}

AllLevels::Zones Level17::zones()
{
    return {
        {"rainbow.tucha", &Level17::clickTucha},
        {"rainbow.z_bow1", &Level17::click1, AT_REST},
        {"rainbow.z_bow2", &Level17::click1, AT_REST},
        {"rainbow.z_bow3", &Level17::click1, AT_REST},
        {"rainbow.z_bow4", &Level17::click1, AT_REST},
        {"z_her", &Level17::clickHer, AT_REST},
    };
}

// The cloud takes one tap, whatever the counter says.
void Level17::clickTucha(MouseEvent&)
{
    disarm("rainbow.tucha");
    sprite()("rainbow").gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s17_rain);
    otchet = 100;
    hintStep(1);
}

// Every live arc adds the next one, whichever arc was tapped; the count alone decides.
void Level17::click1(MouseEvent&)
{
    if (SOST == 1) {
        closeHints();
    } else if (SOST == 0) {
        hintStep(2);
    }
    if (SOST >= 3) {
        LOOSING();
    } else {
        sprite()("rainbow").gotoAndPlay(_arr[SOST]);
        Zvuki::PLAY_PROMO(promo::s17_rainbow);
        otchet = 500;
    }
    SOST = SOST + 1;
}

void Level17::clickHer(MouseEvent&)
{
    switch (SOST) {
    case 1:
        startClosing(2000);
        sprite()("her").gotoAndStop(53);
        Zvuki::PLAY_PROMO(promo::s17_herdouble);
        break;
    case 3:
        LOOSING();
        break;
    default:
        sprite()("her").gotoAndStop(54);
        Zvuki::PLAY_PROMO(promo::s17_hersmeh);
        otchet = 1500;
        break;
    }
}

void Level17::LOOSING()
{
    DEL_LIS();
    sprite()("her").gotoAndStop(54);
    Zvuki::PLAY_PROMO(promo::s17_hersmeh);
    otchet = 1000;
}

AllLevels::Checkpoints Level17::checkpoints()
{
    auto wonder = [this] {
        sprite()("her").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s17_herwow);
    };
    return {
        {200, [this] { sprite()("rainbow").gotoAndPlay(3); }},
        {225, [] { Zvuki::PLAY_PROMO(promo::s17_rainbow); }},
        {250, wonder},
        {300, [this] {
             otchet = 0;
             arm("rainbow.z_bow1");
             arm("z_her");
         }},
        {525, wonder},
        {575, [this] {
             otchet = 0;
             switch (SOST) {
             case 1: arm("rainbow.z_bow2"); break;
             case 2: arm("rainbow.z_bow3"); break;
             case 3: arm("rainbow.z_bow4"); break;
             }
         }},
        {1070, [this] { endWith(AllEvents::LOOSE); }},
        restAt(1550),
        {2250, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl17", {1}},
    {"rainbow_all_480", {1, 2, 51, 75, 100, 125}},
    {"pers_484", {1, 52, 53, 54}},
    {"hint_all17_495", platform::StopFrames::every()},
    {"smeh_mm_493", {50}},
    {"pers_rot_m_487", {1}},
});

GNORP_LEVEL_CLASS(Level17, 17);
