#include "levels/Level30.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level30::Level30(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl30");
}

AllLevels::Zones Level30::zones()
{
    return {
        {"z_her", &Level30::clickHer, START | AT_REST},
        {"z_ventil", &Level30::clickVentil, START | AT_REST},
        {"z_shirma", &Level30::clickShirma, AT_REST},
    };
}

void Level30::clickHer(MouseEvent&)
{
    disarm("z_her");
    SOST = 1;
    sprite().gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s30_walk);
    otchet = 100;
    hintStep(1);
}

void Level30::clickShirma(MouseEvent&)
{
    disarm("z_shirma");
    Zvuki::PLAY_PROMO(promo::s30_shirma);
    if (SOST == 1) {
        SOST = 2;
        sprite()("shirma").gotoAndPlay(2);
        otchet = 500;
        hintStep(2);
    } else {
        sprite()("shirma").gotoAndPlay(16);
        Zvuki::PLAY_PROMO(promo::s30_final);
        otchet = 2000;
        closeHints();
    }
}

// Before the walk the fan only whirs briefly and stays live; after it, the strong run decides the level.
void Level30::clickVentil(MouseEvent&)
{
    if (SOST == 0) {
        sprite()("ventil").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s30_ventil1);
        otchet = 700;
        return;
    }
    disarm("z_ventil");
    sprite()("ventil").gotoAndPlay(21);
    Zvuki::PLAY_PROMO(promo::s30_ventil2);
    otchet = 1000;
    if (SOST == 1) {
        closeHints();
    } else {
        hintStep(3);
    }
}

AllLevels::Checkpoints Level30::checkpoints()
{
    return {
        {140, [this] {
             otchet = 0;
             arm("z_shirma");
         }},
        restAt(520),
        restAt(720),
        {1125, [this] {
             sprite()("ventil").gotoAndStop(1);
             if (SOST == 1) {
                 DEL_LIS();
                 sprite().gotoAndStop(41);
                 Zvuki::PLAY_PROMO(promo::s30_sad);
                 otchet = 1500;
             } else {
                 sprite().gotoAndStop(42);
                 arm("z_shirma");
                 otchet = 0;
             }
         }},
        {1560, [this] { endWith(AllEvents::LOOSE); }},
        {2125, [this] { sprite()("gnorp").gotoAndStop(2); }},
        {2215, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl30", {1, 40, 41, 42}},
    {"gnorp_na_kone_774", {1, 2}},
    {"gnorp_smeh_mm_777", {50}},
    {"horse_smile_m_779", {50}},
    {"kolesoM_783", {1, 20, 45}},
    {"shirma_786", {1, 15, 28}},
    {"hint_all30_787", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level30, 30);
