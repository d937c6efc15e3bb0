#include "levels/Level20.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level20::Level20(platform::DisplayObjectContainer* container)
{
    channels.third = true;
    buildScene(container, "lvl20");
    KEYS_START(4);
}

AllLevels::Zones Level20::zones()
{
    return {
        {"z_her", &Level20::clickHer, START | AT_REST},
        {"z_baby", &Level20::clickBaby},
    };
}

// r1 counts the taps on the woman: the odd ones let the baby bite, the even ones stop it; the sixth loses.
void Level20::clickHer(MouseEvent&)
{
    r1 = r1 + 1;
    if (r1 % 2 == 1) {
        sprite()("her").gotoAndPlay(2);
        arm("z_baby");
        hintStep(1);
    } else {
        sprite()("her").gotoAndPlay(11);
        disarm("z_baby");
        hintStep(0);
    }
    Zvuki::PLAY_PROMO(promo::s20_move);
    if (r1 > 5) {
        startClosing(300);
    } else {
        otchet = 100;
    }
}

// Bites count whatever the counter holds; each restarts the bite sound on the third channel.
void Level20::clickBaby(MouseEvent&)
{
    SOST = SOST + 1;
    Zvuki::DOP_CH_3(third::s20_kus1);
    sprite()("her").gotoAndPlay(20);
    if (SOST == 5) {
        startClosing(1000);
        sprite()("her").gotoAndPlay(49);
        Zvuki::PLAY_PROMO(promo::s20_kus2);
    } else {
        _SCH = 10;
    }
}

AllLevels::Checkpoints Level20::checkpoints()
{
    return {
        restAt(120),
        {330, [this] {
             sprite()("her").gotoAndStop(48);
             Zvuki::PLAY_PROMO(promo::s20_cry);
         }},
        {450, [this] { endWith(AllEvents::LOOSE); }},
        {1150, [this] { endWith(AllEvents::WIN); }},
    };
}

// The window runs whatever the counter holds, also on the frame of an ending.
AllLevels::Counters Level20::counters()
{
    return {
        {&_SCH, 20, [this] {
             SOST = 0;
         }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl20", {1}},
    {"action_all_544", {1, 10, 19, 47, 48, 110}},
    {"her_smeh_547", {25}},
    {"baby_smeh_m_555", {50}},
    {"hint_all20_557", platform::StopFrames::every()},
    {"duck5_found_558", {1, 75}},
});

GNORP_LEVEL_CLASS(Level20, 20);
