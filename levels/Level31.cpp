#include "levels/Level31.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level31::Level31(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl31");
    Zvuki::GAME_DOP_CH(loop::s31_fon);
    // The level runs to its ambient loop alone.
    Zvuki::STOP_MUSIC();
}

AllLevels::Zones Level31::zones()
{
    return {
        {"z_door", &Level31::clickDoor, START | AT_REST},
        {"z_but1", &Level31::click1, START | AT_REST},
        {"but2", &Level31::click2, START},
        {"but3", &Level31::click3, START | AT_REST},
        {"but5", &Level31::click5, START | AT_REST},
        {"z_but4", &Level31::click4, START},
    };
}

platform::MovieClip& Level31::train(const char* name) const
{
    return sprite()("train")(name);
}

// The door cannot be closed on the leg that is out through it.
void Level31::clickDoor(MouseEvent&)
{
    if (!_open) {
        _open = true;
        train("door").gotoAndStop(2);
        Zvuki::PLAY_PROMO(promo::s31_door);
        hintStep(1);
    } else if (SOST != 2) {
        _open = false;
        train("door").gotoAndStop(1);
        Zvuki::PLAY_PROMO(promo::s31_door);
        hintStep(0);
    }
}

// SOST is the leg: 0 in, 1 out at the closed door, 2 out through the open door. The leg answers also while a
// gag runs.
void Level31::click4(MouseEvent&)
{
    Zvuki::PLAY_PROMO(promo::s31_leg);
    switch (SOST) {
    case 0:
        if (_open) {
            SOST = 2;
            train("leg").gotoAndPlay(2);
            hintStep(2);
        } else {
            SOST = 1;
            train("leg").gotoAndPlay(20);
        }
        break;
    case 1:
        SOST = 0;
        hintStep(1);
        train("leg").gotoAndPlay(28);
        break;
    case 2:
        SOST = 0;
        hintStep(1);
        train("leg").gotoAndPlay(11);
        break;
    default:
        break;
    }
}

void Level31::click1(MouseEvent&)
{
    if (SOST == 2) {
        train("gnorp").gotoAndPlay(96);
        Zvuki::PLAY_PROMO(promo::s31_gnorp2);
        startClosing(500);
    } else {
        train("gnorp").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s31_gnorp1);
        startClosing(100);
    }
}

void Level31::click2(MouseEvent&)
{
    train("gudok").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s31_gudok);
}

void Level31::click3(MouseEvent&)
{
    train("bird").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s31_bird);
    otchet = 1000;
}

void Level31::click5(MouseEvent&)
{
    train("her").gotoAndStop(3);
    Zvuki::PLAY_PROMO(promo::s31_sing);
    otchet = 1500;
}

AllLevels::Checkpoints Level31::checkpoints()
{
    return {
        {210, [this] { endWith(AllEvents::LOOSE); }},
        {570, [this] {
             train("her").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s31_hersmeh);
         }},
        {690, [this] { endWith(AllEvents::WIN); }},
        {1025, [this] {
             train("her").gotoAndStop(4);
             Zvuki::PLAY_PROMO(promo::s31_herboit);
         }},
        {1065, [this] { train("her").gotoAndStop(1); }},
        restAt(1090),
        {1600, [this] {
             otchet = 0;
             train("her").gotoAndStop(1);
         }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl31", {1}},
    {"poezd_gudok_799", {1}},
    {"pers_machinist_802", {1, 2, 3, 4}},
    {"pers_rot_mm_804", {50}},
    {"leg_all_812", {1, 10, 19, 27, 35}},
    {"poezd_dver_813", {1, 2}},
    {"bird_all_814", {1}},
    {"gnorp_all_815", {1, 95, 154}},
    {"hint_all31_824", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level31, 31);
