#include "levels/Level40.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level40::Level40(platform::DisplayObjectContainer* container)
{
    channels.third = true;
    buildScene(container, "lvl40");
    SOST = 1;
}

AllLevels::Zones Level40::zones()
{
    return {
        {"z_click", &Level40::clickZ, START | AT_REST},
        {"z_monster", &Level40::clickMonster},
    };
}

// SOST is the scene frame the step shows; the scene moves on five frames after the click.
void Level40::clickZ(MouseEvent&)
{
    SOST = SOST + 1;
    sprite()("handclick").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s40_click);
    otchet = 100;
}

void Level40::clickMonster(MouseEvent&)
{
    startClosing(1000);
    sprite().gotoAndPlay(22);
    Zvuki::PLAY_PROMO(promo::s40_punch);
}

AllLevels::Checkpoints Level40::checkpoints()
{
    return {
        {105, [this] {
             sprite().gotoAndStop(SOST);
             if (SOST < 20) {
                 otchet = 0;
                 return;
             }
             // The monster is here: a hint of the clicking still on screen turns to the punch.
             HINTS_FUNCITON(1, 1, SHOW_STEP);
             disarm("z_click");
             Zvuki::DOP_CH_3(third::s40_monster);
             arm("z_monster");
             otchet = 500;
         }},
        {600, [this] {
             DEL_LIS();
             sprite().gotoAndStop(21);
             Zvuki::PLAY_PROMO(promo::s40_monstsmeh);
             Zvuki::STOP_3();
             closeHints();
         }},
        {710, [this] { endWith(AllEvents::LOOSE); }},
        {1012, [] { Zvuki::STOP_3(); }},
        {1050, [this] {
             sprite().gotoAndStop(40);
             Zvuki::PLAY_PROMO(promo::s40_hersmeh);
         }},
        {1150, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl40", platform::StopFrames::range(1, 21, {39, 40})},
    {"hand_click_1023", {1}},
    {"hint_all40_1026", platform::StopFrames::every()},
    {"rot_strah_1031", {1}},
    {"monser_smeh_mm_1032", {50}},
});

GNORP_LEVEL_CLASS(Level40, 40);
