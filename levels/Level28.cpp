#include "levels/Level28.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

namespace {
// Good taps in a run that summon the Gnorp.
constexpr int kSummoningTaps = 5;
// r1 restarts at this value at the end of each good tap's reaction and counts up once a frame; reaching
// kCountExpires it wipes the run.
constexpr int kCountTimerStart = 100;
constexpr int kCountExpires = 150;
}

Level28::Level28(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl28");
    // Until the first tap the whole scene is one button.
    sprite().buttonMode = true;
}

AllLevels::Zones Level28::zones()
{
    return {
        {SCENE, &Level28::clickAll, START},
        {"z_left", &Level28::clickLeft, AT_REST},
        {"z_right", &Level28::clickRight, AT_REST},
    };
}

// The first tap anywhere, an arrow included, only brings the strip in.
void Level28::clickAll(MouseEvent&)
{
    sprite().buttonMode = false;
    disarm(SCENE);
    sprite()("items").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s28_appear);
    otchet = 100;
}

void Level28::clickLeft(MouseEvent&)
{
    Zvuki::PLAY_PROMO(promo::s28_move);
    Zvuki::PLAY_PROMO(promo::s28_click);
    if (SOST == 0) {
        sprite()("items").gotoAndPlay(11);
        SOST = 1;
        GOOD_STRELKI();
    } else if (SOST == 1) {
        sprite()("items").gotoAndPlay(21);
        ENDING();
    }
}

void Level28::clickRight(MouseEvent&)
{
    Zvuki::PLAY_PROMO(promo::s28_move);
    Zvuki::PLAY_PROMO(promo::s28_click);
    if (SOST == 1) {
        SOST = 0;
        sprite()("items").gotoAndPlay(61);
        GOOD_STRELKI();
    } else if (SOST == 0) {
        sprite()("items").gotoAndPlay(41);
        ENDING();
    }
}

void Level28::GOOD_STRELKI()
{
    if (!_isGnorp) _clickStrelki = _clickStrelki + 1;
    if (_clickStrelki == kSummoningTaps) {
        sprite()("boy")("magic").gotoAndPlay(2);
        sprite()("girl")("magic").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s28_magic);
        _isGnorp = true;
        // The arrival's reaction is 10 frames shorter than a plain good tap's.
        otchet = 510;
        _clickStrelki = 0;
        hintStep(0);
    } else if (_isGnorp) {
        if (SOST == 1) hintStep(0);
        otchet = 500;
    } else {
        // The hint shows the strip's new position: a page on show turns at once, otherwise the step is kept.
        if (PhisicConstants::HINTS_BOO) {
            HINTS_FUNCITON(SOST, SOST, SHOW_STEP);
        } else {
            hintStep(SOST);
        }
        otchet = 500;
    }
}

void Level28::ENDING()
{
    startClosing(1000);
}

void Level28::SMEH()
{
    const int from = _isGnorp ? 53 : 2;
    sprite()("boy").gotoAndPlay(from);
    sprite()("girl").gotoAndPlay(from);
    Zvuki::PLAY_PROMO(_isGnorp ? promo::s28_smeh2 : promo::s28_smeh1);
}

void Level28::DEL_LIS()
{
    sprite().buttonMode = false;
    AllLevels::DEL_LIS();
}

// The count of good taps lapses unless the next reaction ends in time; once the Gnorp is there it stops.
AllLevels::Counters Level28::counters()
{
    return {
        {.counter = &r1,
         .endsAt = kCountExpires,
         .atEnd = [this] { _clickStrelki = 0; },
         .runsWhile = [this] { return !_isGnorp; }},
    };
}

AllLevels::Checkpoints Level28::checkpoints()
{
    return {
        {120, [this] { SMEH(); }},
        {130, [this] {
             otchet = 0;
             arm("z_left");
             arm("z_right");
         }},
        {520, [this] {
             SMEH();
             r1 = kCountTimerStart;
             otchet = 0;
         }},
        {1020, [this] {
             sprite()("items")("gnorp").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s28_smeh3);
             if (_isGnorp) {
                 otchet = 2000;
                 return;
             }
             sprite()("boy").gotoAndStop(51);
             sprite()("girl").gotoAndStop(51);
             Zvuki::PLAY_PROMO(promo::s28_strah);
             otchet = 1500;
         }},
        {1550, [this] { sprite()("items")("gnorp").gotoAndStop(1); }},
        {1580, [this] { endWith(AllEvents::LOOSE); }},
        {2050, [this] {
             sprite()("items")("gnorp").gotoAndStop(1);
             SMEH();
         }},
        {2120, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl28", {1}},
    {"mini_smeh_mm_724", {50}},
    {"obj_scroll_729", {1, 10, 20, 30, 40, 50, 60, 70}},
    {"gnorp_face_730", {1, 2}},
    {"malchik_733", {1, 50, 51, 103}},
    {"oblachko_magia24_735", {1, 17}},
    {"boy_strah_737", {1}},
    {"devochka_739", {1, 50, 51, 103}},
    {"girl_strah_742", {1}},
    {"hint_all28_744", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level28, 28);
