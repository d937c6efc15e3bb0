/*
 * Drives a scene in which the same tap means different things depending on two flags: whether the
 * lever is on (_rychBoo) and whether the rider is up (_horseBoo). Handlers change the flags, start
 * an animation and set otchet; the rows in checkpoints() then bring the scene to rest or carry the
 * story on. The way to the win is to mount with the lever off, throw it on, hold z_zarvel for 50
 * frames, tap it again, then tap the car twice. Tapping z_her with the lever on and no rider
 * loses.
 */
#include "levels/Level39.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
constexpr int kJumpLoop = loop::s39_jump3;
// The short stretches (the lever thrown, a round galloped, a leap on or off) all come to rest on this row;
// each starts the counter as many frames before it as it lasts.
constexpr int kStretchRests = 95;
// Where the other handlers set the counter; each sequence's rows count from its start.
constexpr int kUnicornFlings = 500;
constexpr int kUnicornTalks = 1000;
constexpr int kHornHold = 1500;
constexpr int kGarageOpens = 2000;
constexpr int kCarGag = 2500;
constexpr int kCarDrivesOff = 3000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kUnicornGallops{"lvl39", "gallops"};
const platform::FrameName kUnicornGrins{"lvl39", "grins"};
const platform::FrameName kUnicornTalking{"lvl39", "talks"};
const platform::FrameName kGirlMounts{"lvl39", "girl_mounts"};
const platform::FrameName kUnicornHops{"lvl39", "hops"};
const platform::FrameName kGirlDismounts{"lvl39", "girl_dismounts"};
const platform::FrameName kHornShines{"lvl39", "horn_shines"};
const platform::FrameName kGarageDoorRolls{"lvl39", "garage_opens"};
const platform::FrameName kGirlLeapsOnCar{"lvl39", "girl_leaps_on_car"};
const platform::FrameName kCarSpeedsOff{"lvl39", "car_speeds_off"};
const platform::FrameName kGirlFlung{"lvl39", "unicorn_flings"};
const platform::FrameName kLeverThrownOn{"unicorn_rychag_full_1006", "thrown_on"};
const platform::FrameName kLeverThrownOff{"unicorn_rychag_full_1006", "thrown_off"};
const platform::FrameName kHillGnorpStandsUp{"gnorp_sidit_1007", "stands_up"};
const platform::FrameName kOnlookerLaughs{"gnorp_rot_m_1009", "laughs"};
}

Level39::Level39(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl39");
}

AllLevels::Zones Level39::zones()
{
    // z_zarvel has two rows, so arm and disarm name the handler wherever only clickZarvel2 is
    // meant. The release row goes without AT_REST because the hold it ends has the counter
    // running.
    return {
        {"z_rychag", &Level39::clickRychag, START | AT_REST},
        {"z_her", &Level39::clickHer, START | AT_REST},
        {"z_zarvel", &Level39::clickZarvel, START | AT_REST},
        {"z_zarvel", &Level39::clickZarvel2},
        {SCENE, &Level39::upping, Zone::On::Release, START},
        {"z_car", &Level39::clickCar, AT_REST},
    };
}

void Level39::clickRychag(MouseEvent&)
{
    // The flag is flipped first, so the branches below test the lever's new position. The hint
    // then follows HINT when the lever goes on, but the rider flag when it goes off.
    _rychBoo = !_rychBoo;
    if (_rychBoo) {
        sprite()("rychag").gotoAndPlay(kLeverThrownOn);
        hintStep(HINT == 0 ? 1 : 2);
    } else {
        hintStep(_horseBoo ? 1 : 0);
        sprite()("rychag").gotoAndPlay(kLeverThrownOff);
    }
    Zvuki::PLAY_PROMO(promo::s39_rychag);
    // Ten frames of lever movement: the count starts at 85 and reaches the shared rest row at 95.
    otchet = kStretchRests - 10;
}

// While the figure is up its zone loses the hand cursor but keeps the listener, which refuses.
void Level39::clickHer(MouseEvent&)
{
    if (_horseBoo) return;
    // The lever decides the outcome of mounting: on, the level closes and row 600 ends it as a
    // loss; off, the rider gets up and the scene rests after 5 frames.
    if (_rychBoo) {
        startClosing(kUnicornFlings);
        sprite().gotoAndPlay(kGirlFlung);
        Zvuki::GAME_DOP_CH(kJumpLoop);
    } else {
        sprite().gotoAndPlay(kGirlMounts);
        Zvuki::PLAY_PROMO(promo::s39_jump1);
        _horseBoo = true;
        sceneChild("z_her").buttonMode = false;
        otchet = kStretchRests - 5;
        hintStep(1);
    }
}

void Level39::clickZarvel(MouseEvent&)
{
    // Both flags must be tested first, since the later branches rely on the other flag being off.
    // It also means that the rider can get down only after the lever is thrown off.
    if (_rychBoo && _horseBoo) {
        // The hold: nothing moves until it has lasted 50 frames.
        _upping = true;
        otchet = kHornHold;
    } else if (_rychBoo) {
        sprite().gotoAndPlay(kUnicornGallops);
        Zvuki::PLAY_PROMO(promo::s39_run);
        // The longest of the short stretches: the count starts at 45 and takes 50 frames to the
        // rest row.
        otchet = kStretchRests - 50;
    } else if (_horseBoo) {
        sprite().gotoAndPlay(kGirlDismounts);
        Zvuki::PLAY_PROMO(promo::s39_jump1);
        _horseBoo = false;
        sceneChild("z_her").buttonMode = true;
        otchet = kStretchRests - 10;
        hintStep(0);
    } else {
        sprite().gotoAndStop(kUnicornTalking);
        Zvuki::PLAY_PROMO(promo::s39_talk);
        otchet = kUnicornTalks;
    }
}

void Level39::upping(MouseEvent&)
{
    // Releases that end an ordinary tap arrive here too; only one that follows a hold may start
    // the hop. Setting otchet to 90 drops the hold's count, so row 1550 is not reached and the
    // next press starts again from 1500.
    if (!_upping) return;
    _upping = false;
    sprite().gotoAndPlay(kUnicornHops);
    Zvuki::PLAY_PROMO(promo::s39_jump2);
    otchet = kStretchRests - 5;
}

void Level39::clickZarvel2(MouseEvent&)
{
    disarm("z_zarvel", &Level39::clickZarvel2);
    sprite().gotoAndPlay(kGarageDoorRolls);
    Zvuki::PLAY_PROMO(promo::s39_car);
    otchet = kGarageOpens;
    hintStep(4);
    // The car is armed while the door still has 50 frames to roll; its AT_REST row goes with the
    // rest at 2050.
    arm("z_car");
}

// The first tap is a gag and keeps the car live; the second drives off into the win.
void Level39::clickCar(MouseEvent&)
{
    // SOST is written only here in this level's handlers and rows, so 0 means that the car has not
    // been tapped yet.
    if (SOST == 0) {
        SOST = 1;
        sprite().gotoAndPlay(kGirlLeapsOnCar);
        Zvuki::PLAY_PROMO(promo::s39_jump1);
        otchet = kCarGag;
        hintStep(4);
    } else {
        disarm("z_car");
        sprite().gotoAndPlay(kCarSpeedsOff);
        Zvuki::PLAY_PROMO(promo::s39_car);
        otchet = kCarDrivesOff;
        closeHints();
    }
}

AllLevels::Checkpoints Level39::checkpoints()
{
    return {
        restAt(kStretchRests),
        {kUnicornFlings + 100, [this] { endWith(AllEvents::LOOSE); }},
        {kUnicornTalks + 100, [this] {
             sprite().gotoAndStop(kUnicornGrins);
             sprite()("gnorp1")("gnorpsmeh").gotoAndPlay(kOnlookerLaughs);
             Zvuki::PLAY_PROMO(promo::s39_gnorpsmeh);
         }},
        restAt(kUnicornTalks + 130),
        // The hold has lasted: the release no longer counts.
        {kHornHold + 50, [this] {
             // Takes the lever, z_her and the first z_zarvel handler out of play along with the
             // release, so the flags no longer matter. The counter runs on, as rows 1570 and 1620
             // are still to come.
             DEL_LIS();
             hintStep(3);
             sprite()("gnorp2").gotoAndPlay(kHillGnorpStandsUp);
             Zvuki::PLAY_PROMO(promo::s39_rog);
         }},
        {kHornHold + 70, [this] {
             sprite().gotoAndStop(kHornShines);
             sprite()("gnorp2")("gnorpsmeh").gotoAndPlay(kOnlookerLaughs);
             Zvuki::PLAY_PROMO(promo::s39_allsmeh);
         }},
        {kHornHold + 120, [this] {
             // The counter is reset directly and the scene is sent nowhere, so it stays on
             // kHornShines until the next tap.
             otchet = 0;
             // After DEL_LIS at row 1550 this is the one live tap, and without it the level could
             // not go on to the garage.
             arm("z_zarvel", &Level39::clickZarvel2);
         }},
        restAt(kGarageOpens + 50),
        {kCarGag + 12, [this] {
             sprite()("gnorp2")("gnorpsmeh").gotoAndPlay(kOnlookerLaughs);
             Zvuki::PLAY_PROMO(promo::s39_allsmeh);
         }},
        restAt(kCarGag + 20),
        {kCarDrivesOff + 70, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl39", {1, 51, 52, 65, 76, 88, 89, 140, 155, 205, 216}},
    {"unicorn_rychag_full_1006", {1, 13, 25}},
    {"gnorp_sidit_1007", {1, 14}},
    {"gnorp_rot_m_1009", {1}},
    {"hint_all39_1012", platform::StopFrames::every()},
    {"unicorn_laugh_m_1016", {50}},
});

GNORP_LEVEL_CLASS(Level39, 39);
