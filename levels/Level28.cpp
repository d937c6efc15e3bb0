#include "levels/Level28.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Good taps in a run that summon the Gnorp.
constexpr int kSummoningTaps = 5;
// r1 restarts at this value at the end of each good tap's reaction and counts up once a frame; reaching
// kCountExpires it wipes the run.
constexpr int kCountTimerStart = 100;
constexpr int kCountExpires = 150;

// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kStripIn = 100;
constexpr int kGoodTap = 500;
constexpr int kStripRunsOut = 1000;
constexpr int kKidsScared = 1500;
constexpr int kKidsLaughWithGnorp = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kStripComesIn{"obj_scroll_729", "comes_in"};
const platform::FrameName kStripScrollsLeft{"obj_scroll_729", "scrolls_left"};
const platform::FrameName kStripRunsPastLeft{"obj_scroll_729", "runs_past_left"};
const platform::FrameName kStripRunsPastRight{"obj_scroll_729", "runs_past_right"};
const platform::FrameName kStripScrollsRight{"obj_scroll_729", "scrolls_right"};
const platform::FrameName kStripGnorpHidden{"gnorp_face_730", "hidden"};
const platform::FrameName kStripGnorpPeeks{"gnorp_face_730", "peeks"};
const platform::FrameName kKidsCloudPuffs{"oblachko_magia24_735", "puffs"};
const platform::FrameName kBoyLaughs{"malchik_733", "laughs"};
const platform::FrameName kBoyFrightened{"malchik_733", "frightened"};
const platform::FrameName kBoyLaughsWithGnorp{"malchik_733", "laughs_with_gnorp"};
const platform::FrameName kGirlLaughs{"devochka_739", "laughs"};
const platform::FrameName kGirlFrightened{"devochka_739", "frightened"};
const platform::FrameName kGirlLaughsWithGnorp{"devochka_739", "laughs_with_gnorp"};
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
    sprite()("items").gotoAndPlay(kStripComesIn);
    Zvuki::PLAY_PROMO(promo::s28_appear);
    otchet = kStripIn;
}

void Level28::clickLeft(MouseEvent&)
{
    Zvuki::PLAY_PROMO(promo::s28_move);
    Zvuki::PLAY_PROMO(promo::s28_click);
    if (SOST == 0) {
        sprite()("items").gotoAndPlay(kStripScrollsLeft);
        SOST = 1;
        GOOD_STRELKI();
    } else if (SOST == 1) {
        sprite()("items").gotoAndPlay(kStripRunsPastLeft);
        ENDING();
    }
}

void Level28::clickRight(MouseEvent&)
{
    Zvuki::PLAY_PROMO(promo::s28_move);
    Zvuki::PLAY_PROMO(promo::s28_click);
    if (SOST == 1) {
        SOST = 0;
        sprite()("items").gotoAndPlay(kStripScrollsRight);
        GOOD_STRELKI();
    } else if (SOST == 0) {
        sprite()("items").gotoAndPlay(kStripRunsPastRight);
        ENDING();
    }
}

void Level28::GOOD_STRELKI()
{
    if (!_isGnorp) _clickStrelki = _clickStrelki + 1;
    if (_clickStrelki == kSummoningTaps) {
        sprite()("boy")("magic").gotoAndPlay(kKidsCloudPuffs);
        sprite()("girl")("magic").gotoAndPlay(kKidsCloudPuffs);
        Zvuki::PLAY_PROMO(promo::s28_magic);
        _isGnorp = true;
        // The arrival's reaction is 10 frames shorter than a plain good tap's.
        otchet = kGoodTap + 10;
        _clickStrelki = 0;
        hintStep(0);
    } else if (_isGnorp) {
        if (SOST == 1) hintStep(0);
        otchet = kGoodTap;
    } else {
        // The hint shows the strip's new position: a page on show turns at once, otherwise the step is kept.
        if (PhisicConstants::HINTS_BOO) {
            HINTS_FUNCITON(SOST, SOST, SHOW_STEP);
        } else {
            hintStep(SOST);
        }
        otchet = kGoodTap;
    }
}

void Level28::ENDING()
{
    startClosing(kStripRunsOut);
}

void Level28::SMEH()
{
    sprite()("boy").gotoAndPlay(_isGnorp ? kBoyLaughsWithGnorp : kBoyLaughs);
    sprite()("girl").gotoAndPlay(_isGnorp ? kGirlLaughsWithGnorp : kGirlLaughs);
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
        {kStripIn + 20, [this] { SMEH(); }},
        {kStripIn + 30, [this] {
             otchet = 0;
             arm("z_left");
             arm("z_right");
         }},
        {kGoodTap + 20, [this] {
             SMEH();
             r1 = kCountTimerStart;
             otchet = 0;
         }},
        {kStripRunsOut + 20, [this] {
             sprite()("items")("gnorp").gotoAndStop(kStripGnorpPeeks);
             Zvuki::PLAY_PROMO(promo::s28_smeh3);
             if (_isGnorp) {
                 otchet = kKidsLaughWithGnorp;
                 return;
             }
             sprite()("boy").gotoAndStop(kBoyFrightened);
             sprite()("girl").gotoAndStop(kGirlFrightened);
             Zvuki::PLAY_PROMO(promo::s28_strah);
             otchet = kKidsScared;
         }},
        {kKidsScared + 50, [this] { sprite()("items")("gnorp").gotoAndStop(kStripGnorpHidden); }},
        {kKidsScared + 80, [this] { endWith(AllEvents::LOOSE); }},
        {kKidsLaughWithGnorp + 50, [this] {
             sprite()("items")("gnorp").gotoAndStop(kStripGnorpHidden);
             SMEH();
         }},
        {kKidsLaughWithGnorp + 120, [this] { endWith(AllEvents::WIN); }},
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
