/*
 * Keeps two pieces of state, the door flag _open and the leg position SOST, and lets a tap on the
 * Gnorp turn them into a win or a loss. The door and the leg change state at once and leave the
 * counter alone; the two endings, the bird and the song set it and run through the rows of
 * checkpoints(). A running gag holds off the AT_REST zones until the counter returns to 0, while
 * the leg and the horn still answer.
 */
#include "levels/Level31.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kWindowFail = 100;
constexpr int kWindowWin = 500;
constexpr int kBirdOverCab = 1000;
constexpr int kDriverSong = 1500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kTrainDoorClosed{"poezd_dver_813", "closed"};
const platform::FrameName kTrainDoorOpen{"poezd_dver_813", "open"};
const platform::FrameName kLegOutThroughDoor{"leg_all_812", "out_through_door"};
const platform::FrameName kLegBackFromDoor{"leg_all_812", "back_in_from_door"};
const platform::FrameName kShoeSqueezesOut{"leg_all_812", "shoe_out"};
const platform::FrameName kShoeBackIn{"leg_all_812", "shoe_back_in"};
const platform::FrameName kWindowGnorpBumpsHead{"gnorp_all_815", "bumps_head"};
const platform::FrameName kWindowGnorpTumblesOut{"gnorp_all_815", "tumbles_out"};
const platform::FrameName kHornBlasts{"poezd_gudok_799", "blasts"};
const platform::FrameName kBirdFliesOver{"bird_all_814", "flies_over"};
const platform::FrameName kBirdStartles{"lvl31_bird_perch", "startles"};
const platform::FrameName kEngineDriverRests{"pers_machinist_802", "rest"};
const platform::FrameName kEngineDriverLaughs{"pers_machinist_802", "laughs"};
const platform::FrameName kEngineDriverSings{"pers_machinist_802", "sings"};
const platform::FrameName kEngineDriverSplatted{"pers_machinist_802", "splatted"};
}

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
    // but2 and z_but4 can do without AT_REST because their handlers neither set the counter nor
    // touch the driver's clip, so they cannot cut into a running sequence.
    return {
        {"z_door", &Level31::clickDoor, START | AT_REST},
        {"z_but1", &Level31::click1, START | AT_REST},
        {"but2", &Level31::click2, START},
        {"but3", &Level31::click3, START | AT_REST},
        {"but5", &Level31::click5, START | AT_REST},
        {"z_but4", &Level31::click4, START},
    };
}

// The door, leg, Gnorp, horn, bird and driver are children of the train clip, not of the scene
// itself. The lookup is by name at run time, so the compiler does not catch a misspelled one.
platform::MovieClip& Level31::train(const char* name) const
{
    return sprite()("train")(name);
}

// The door cannot be closed on the leg that is out through it.
void Level31::clickDoor(MouseEvent&)
{
    if (!_open) {
        // Opening is allowed with the shoe out at SOST 1, but does not put the leg through the
        // door: the leg then needs two taps, 1 to 0 and 0 to 2.
        _open = true;
        train("door").gotoAndStop(kTrainDoorOpen);
        Zvuki::PLAY_PROMO(promo::s31_door);
        hintStep(1);
    } else if (SOST != 2) {
        _open = false;
        train("door").gotoAndStop(kTrainDoorClosed);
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
            train("leg").gotoAndPlay(kLegOutThroughDoor);
            hintStep(2);
        } else {
            SOST = 1;
            train("leg").gotoAndPlay(kShoeSqueezesOut);
        }
        break;
    case 1:
        SOST = 0;
        hintStep(1);
        train("leg").gotoAndPlay(kShoeBackIn);
        break;
    case 2:
        SOST = 0;
        hintStep(1);
        train("leg").gotoAndPlay(kLegBackFromDoor);
        break;
    default:
        break;
    }
}

void Level31::click1(MouseEvent&)
{
    // Testing SOST is enough: click4 enters 2 only with _open set, and clickDoor does not close
    // the door while it is 2. Code that closed the door elsewhere would have to bring the leg in
    // as well.
    if (SOST == 2) {
        train("gnorp").gotoAndPlay(kWindowGnorpTumblesOut);
        Zvuki::PLAY_PROMO(promo::s31_gnorp2);
        startClosing(kWindowWin);
    } else {
        train("gnorp").gotoAndPlay(kWindowGnorpBumpsHead);
        Zvuki::PLAY_PROMO(promo::s31_gnorp1);
        startClosing(kWindowFail);
    }
}

void Level31::click2(MouseEvent&)
{
    train("gudok").gotoAndPlay(kHornBlasts);
    Zvuki::PLAY_PROMO(promo::s31_gudok);
}

void Level31::click3(MouseEvent&)
{
    train("bird").gotoAndPlay(kBirdFliesOver);
    Zvuki::PLAY_PROMO(promo::s31_bird);
    // The driver is hit at 1025, rests again at 1065, and the counter is released at 1090. In
    // those 90 frames the leg can already be put out through an open door, but the Gnorp cannot be
    // tapped until they are over.
    otchet = kBirdOverCab;
}

void Level31::click5(MouseEvent&)
{
    train("her").gotoAndStop(kEngineDriverSings);
    Zvuki::PLAY_PROMO(promo::s31_sing);
    // The song lasts 100 frames, from 1500 to 1600. The gag and ending rows also move the driver's
    // clip, so holding the counter above 0 keeps them from breaking into it.
    otchet = kDriverSong;
}

AllLevels::Checkpoints Level31::checkpoints()
{
    return {
        // The Gnorp has bumped its head: the driver laughs at it and the bird on the roof starts up.
        {kWindowFail + 10, [this] {
             train("her").gotoAndStop(kEngineDriverLaughs);
             train("bird")("perch").gotoAndPlay(kBirdStartles);
         }},
        {kWindowFail + 110, [this] { endWith(AllEvents::LOOSE); }},
        {kWindowWin + 70, [this] {
             train("her").gotoAndStop(kEngineDriverLaughs);
             Zvuki::PLAY_PROMO(promo::s31_hersmeh);
         }},
        {kWindowWin + 190, [this] { endWith(AllEvents::WIN); }},
        {kBirdOverCab + 25, [this] {
             train("her").gotoAndStop(kEngineDriverSplatted);
             Zvuki::PLAY_PROMO(promo::s31_herboit);
         }},
        {kBirdOverCab + 65, [this] { train("her").gotoAndStop(kEngineDriverRests); }},
        restAt(kBirdOverCab + 90),
        {kDriverSong + 100, [this] {
             // Written out rather than left to restAt because the driver has to return to the rest
             // frame in the same row.
             otchet = 0;
             train("her").gotoAndStop(kEngineDriverRests);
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
    {"lvl31_bird_perch", {1}},
    {"gnorp_all_815", {1, 95, 154}},
    {"hint_all31_824", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level31, 31);
