#include "levels/Level39.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

namespace {
constexpr int kJumpLoop = loop::s39_jump3;
}

Level39::Level39(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl39");
}

AllLevels::Zones Level39::zones()
{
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
    _rychBoo = !_rychBoo;
    if (_rychBoo) {
        sprite()("rychag").gotoAndPlay(2);
        hintStep(HINT == 0 ? 1 : 2);
    } else {
        hintStep(_horseBoo ? 1 : 0);
        sprite()("rychag").gotoAndPlay(14);
    }
    Zvuki::PLAY_PROMO(promo::s39_rychag);
    otchet = 85;
}

// While the figure is up its zone loses the hand cursor but keeps the listener, which refuses.
void Level39::clickHer(MouseEvent&)
{
    if (_horseBoo) return;
    if (_rychBoo) {
        startClosing(500);
        sprite().gotoAndPlay(206);
        Zvuki::GAME_DOP_CH(kJumpLoop);
    } else {
        sprite().gotoAndPlay(53);
        Zvuki::PLAY_PROMO(promo::s39_jump1);
        _horseBoo = true;
        sceneChild("z_her").buttonMode = false;
        otchet = 90;
        hintStep(1);
    }
}

void Level39::clickZarvel(MouseEvent&)
{
    if (_rychBoo && _horseBoo) {
        // The hold: nothing moves until it has lasted 50 frames.
        _upping = true;
        otchet = 1500;
    } else if (_rychBoo) {
        sprite().gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s39_run);
        otchet = 45;
    } else if (_horseBoo) {
        sprite().gotoAndPlay(77);
        Zvuki::PLAY_PROMO(promo::s39_jump1);
        _horseBoo = false;
        sceneChild("z_her").buttonMode = true;
        otchet = 85;
        hintStep(0);
    } else {
        sprite().gotoAndStop(52);
        Zvuki::PLAY_PROMO(promo::s39_talk);
        otchet = 1000;
    }
}

void Level39::upping(MouseEvent&)
{
    if (!_upping) return;
    _upping = false;
    sprite().gotoAndPlay(66);
    Zvuki::PLAY_PROMO(promo::s39_jump2);
    otchet = 90;
}

void Level39::clickZarvel2(MouseEvent&)
{
    disarm("z_zarvel", &Level39::clickZarvel2);
    sprite().gotoAndPlay(90);
    Zvuki::PLAY_PROMO(promo::s39_car);
    otchet = 2000;
    hintStep(4);
    arm("z_car");
}

// The first tap is a gag and keeps the car live; the second drives off into the win.
void Level39::clickCar(MouseEvent&)
{
    if (SOST == 0) {
        SOST = 1;
        sprite().gotoAndPlay(141);
        Zvuki::PLAY_PROMO(promo::s39_jump1);
        otchet = 2500;
        hintStep(4);
    } else {
        disarm("z_car");
        sprite().gotoAndPlay(156);
        Zvuki::PLAY_PROMO(promo::s39_car);
        otchet = 3000;
        closeHints();
    }
}

AllLevels::Checkpoints Level39::checkpoints()
{
    return {
        restAt(95),
        {600, [this] { endWith(AllEvents::LOOSE); }},
        {1100, [this] {
             sprite().gotoAndStop(51);
             sprite()("gnorp1")("gnorpsmeh").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s39_gnorpsmeh);
         }},
        restAt(1130),
        // The hold has lasted: the release no longer counts.
        {1550, [this] {
             DEL_LIS();
             hintStep(3);
             sprite()("gnorp2").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s39_rog);
         }},
        {1570, [this] {
             sprite().gotoAndStop(89);
             sprite()("gnorp2")("gnorpsmeh").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s39_allsmeh);
         }},
        {1620, [this] {
             otchet = 0;
             arm("z_zarvel", &Level39::clickZarvel2);
         }},
        restAt(2050),
        {2512, [this] {
             sprite()("gnorp2")("gnorpsmeh").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s39_allsmeh);
         }},
        restAt(2520),
        {3070, [this] { endWith(AllEvents::WIN); }},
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
