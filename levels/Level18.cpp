#include "levels/Level18.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <algorithm>

using platform::MouseEvent;

namespace {
// The woman's clip: at rest, talking, laughing.
constexpr int kRest = 1;
constexpr int kTalking = 2;
constexpr int kLaughing = 3;
// A square stands open here; played from kClosing it closes.
constexpr int kOpen = 9;
constexpr int kClosing = 10;
constexpr int kTapsToLose = 10;
}

Level18::Level18(platform::DisplayObjectContainer* container)
{
    channels.third = true;
    buildScene(container, "lvl18");
}

AllLevels::Zones Level18::zones()
{
    return {
        {"z_her", &Level18::clickHer, START | AT_REST},
        {"z_kvad2", &Level18::click2, START | AT_REST},
        {"z_kvad3", &Level18::click3, START | AT_REST},
        {"z_kvad4", &Level18::click4, START | AT_REST},
        {"z_kvad5", &Level18::click5, START | AT_REST},
        {"z_kvad1", &Level18::click1, START},
    };
}

platform::MovieClip& Level18::her() const
{
    return sprite()("her");
}

void Level18::clickHer(MouseEvent&)
{
    her().gotoAndStop(kLaughing);
    Zvuki::PLAY_PROMO(promo::s18_smehshort);
    otchet = 100;
}

// Square 1 never waits for a sequence: during the long laugh it wins, at any other moment it only plays.
void Level18::click1(MouseEvent&)
{
    if (SOST == 1) {
        startClosing(3000);
        sprite().gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s18_final);
    } else {
        sprite()("kvad1").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s18_gnorpshort1);
    }
}

void Level18::click2(MouseEvent&)
{
    CLICKING_BAD(sprite()("kvad2"));
}

void Level18::click3(MouseEvent&)
{
    CLICKING_BAD(sprite()("kvad3"));
}

void Level18::click4(MouseEvent&)
{
    CLICKING_BAD(sprite()("kvad4"));
}

void Level18::click5(MouseEvent&)
{
    CLICKING_BAD(sprite()("kvad5"));
}

// The count of ten is tested before the long laugh, so the tenth tap loses although it is an even one.
void Level18::CLICKING_BAD(platform::MovieClip& square)
{
    if (square.currentFrame() == kOpen) {
        square.gotoAndPlay(kClosing);
        Zvuki::PLAY_PROMO(promo::s18_close);
    } else {
        square.gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s18_open);
    }
    r1 = r1 + 1;
    const bool couldWin = _canWin;
    _canWin = !_canWin;
    if (r1 == kTapsToLose) {
        startClosing(500);
        her().gotoAndStop(kLaughing);
        return;
    }
    if (!couldWin) {
        otchet = 1500;
        HINTS_FUNCITON(1, 1, SHOW_STEP);
        SOST = 1;
    } else {
        hintStep(0);
        // Equal odds of the giggle (1000) and the talk (2000); the step stays 0.
        const int draw = std::min(static_cast<int>(platform::Math::random() * 2), 1);
        otchet = 1000 * draw + 1000;
        SOST = 0;
    }
}

AllLevels::Checkpoints Level18::checkpoints()
{
    return {
        {125, [this] {
             otchet = 0;
             her().gotoAndStop(kRest);
         }},
        {550, [this] { endWith(AllEvents::LOOSE); }},
        {1030, [this] {
             her().gotoAndStop(kLaughing);
             Zvuki::PLAY_PROMO(promo::s18_smehshort);
             otchet = 100;
         }},
        {1530, [this] {
             her().gotoAndStop(kLaughing);
             Zvuki::DOP_CH_3(third::s18_smehlong);
         }},
        {1680, [this] {
             otchet = 0;
             her().gotoAndStop(kRest);
             SOST = 0;
             hintStep(0);
         }},
        {2030, [this] {
             her().gotoAndStop(kTalking);
             Zvuki::PLAY_PROMO(promo::s18_talk1);
             otchet = 100;
         }},
        {3014, [] { Zvuki::STOP_3(); }},
        {3094, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl18", {1, 26}},
    {"vlogger_499", {1, 2, 3, 4}},
    {"gnorp_kvadrat_1_506", {1}},
    {"gnorp_kvadrat_2_509", {1, 9, 17}},
    {"gnorp_kvadrat_3_512", {1, 9, 17}},
    {"gnorp_kvadrat_4_513", {1, 9, 17}},
    {"gnorp_kvadrat_5_514", {1, 9, 17}},
    {"smeh15fr_511", {15}},
    {"hint_all18_515", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level18, 18);
