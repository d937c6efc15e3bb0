#include "levels/Level18.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <algorithm>
#include <array>
#include <string_view>

using platform::MouseEvent;

namespace {
constexpr int kTapsToLose = 10;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kVloggerReacts = 100;
constexpr int kTenthTapLoses = 500;
constexpr int kVloggerGiggles = 1000;
constexpr int kVloggerLaughsLong = 1500;
constexpr int kVloggerTalks = 2000;
constexpr int kSquareOneWins = 3000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kGnorpJumpsOutOfBox{"lvl18", "gnorp_jumps_out"};
const platform::FrameName kVloggerAtRest{"vlogger_499", "rest"};
const platform::FrameName kVloggerTalking{"vlogger_499", "talks"};
const platform::FrameName kVloggerLaughing{"vlogger_499", "laughs"};
const platform::FrameName kBoxOneGnorpPopsUp{"gnorp_kvadrat_1_506", "gnorp_pops_up"};
const platform::FrameName kBoxOneGnorpCries{"lvl18_box1_inside", "cries"};

// Squares 2-5: each is a box of its own symbol, and every one names the same frames.
struct ShelfBox {
    ShelfBox(std::string_view clipName, std::string_view symbol)
        : child(clipName)
        , opens{symbol, "opens"}
        , open{symbol, "open"}
        , closes{symbol, "closes"}
    {
    }
    std::string_view child;
    platform::FrameName opens;
    // Where the box stands open; played from `closes` it shuts.
    platform::FrameName open;
    platform::FrameName closes;
};
// Indexed by the square's number less 2.
const std::array<ShelfBox, 4> kShelfBoxes{{
    {"kvad2", "gnorp_kvadrat_2_509"},
    {"kvad3", "gnorp_kvadrat_3_512"},
    {"kvad4", "gnorp_kvadrat_4_513"},
    {"kvad5", "gnorp_kvadrat_5_514"},
}};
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
    her().gotoAndStop(kVloggerLaughing);
    Zvuki::PLAY_PROMO(promo::s18_smehshort);
    otchet = kVloggerReacts;
}

// Square 1 never waits for a sequence: during the long laugh it wins, at any other moment it only plays.
void Level18::click1(MouseEvent&)
{
    if (SOST == 1) {
        startClosing(kSquareOneWins);
        sprite().gotoAndPlay(kGnorpJumpsOutOfBox);
        Zvuki::PLAY_PROMO(promo::s18_final);
    } else {
        sprite()("kvad1").gotoAndPlay(kBoxOneGnorpPopsUp);
        Zvuki::PLAY_PROMO(promo::s18_gnorpshort1);
    }
}

void Level18::click2(MouseEvent&)
{
    CLICKING_BAD(2);
}

void Level18::click3(MouseEvent&)
{
    CLICKING_BAD(3);
}

void Level18::click4(MouseEvent&)
{
    CLICKING_BAD(4);
}

void Level18::click5(MouseEvent&)
{
    CLICKING_BAD(5);
}

// The count of ten is tested before the long laugh, so the tenth tap loses although it is an even one.
void Level18::CLICKING_BAD(int square)
{
    const ShelfBox& box = kShelfBoxes.at(static_cast<std::size_t>(square - 2));
    auto& clip = sprite()(box.child);
    if (clip.currentFrame() == clip.frameOf(box.open)) {
        clip.gotoAndPlay(box.closes);
        Zvuki::PLAY_PROMO(promo::s18_close);
    } else {
        clip.gotoAndPlay(box.opens);
        Zvuki::PLAY_PROMO(promo::s18_open);
    }
    r1 = r1 + 1;
    const bool couldWin = _canWin;
    _canWin = !_canWin;
    if (r1 == kTapsToLose) {
        startClosing(kTenthTapLoses);
        her().gotoAndStop(kVloggerLaughing);
        sprite()("kvad1")("inside").gotoAndPlay(kBoxOneGnorpCries);
        return;
    }
    if (!couldWin) {
        otchet = kVloggerLaughsLong;
        HINTS_FUNCITON(1, 1, SHOW_STEP);
        SOST = 1;
    } else {
        hintStep(0);
        // Equal odds of the giggle and the talk; the step stays 0.
        const int draw = std::min(static_cast<int>(platform::Math::random() * 2), 1);
        otchet = draw == 0 ? kVloggerGiggles : kVloggerTalks;
        SOST = 0;
    }
}

AllLevels::Checkpoints Level18::checkpoints()
{
    return {
        {kVloggerReacts + 25, [this] {
             otchet = 0;
             her().gotoAndStop(kVloggerAtRest);
         }},
        {kTenthTapLoses + 50, [this] { endWith(AllEvents::LOOSE); }},
        {kVloggerGiggles + 30, [this] {
             her().gotoAndStop(kVloggerLaughing);
             Zvuki::PLAY_PROMO(promo::s18_smehshort);
             otchet = kVloggerReacts;
         }},
        {kVloggerLaughsLong + 30, [this] {
             her().gotoAndStop(kVloggerLaughing);
             Zvuki::DOP_CH_3(third::s18_smehlong);
         }},
        {kVloggerLaughsLong + 180, [this] {
             otchet = 0;
             her().gotoAndStop(kVloggerAtRest);
             SOST = 0;
             hintStep(0);
         }},
        {kVloggerTalks + 30, [this] {
             her().gotoAndStop(kVloggerTalking);
             Zvuki::PLAY_PROMO(promo::s18_talk1);
             otchet = kVloggerReacts;
         }},
        {kSquareOneWins + 14, [] { Zvuki::STOP_3(); }},
        {kSquareOneWins + 94, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl18", {1, 26}},
    {"vlogger_499", {1, 2, 3, 4}},
    {"gnorp_kvadrat_1_506", {1}},
    {"lvl18_box1_inside", {1}},
    {"gnorp_kvadrat_2_509", {1, 9, 17}},
    {"gnorp_kvadrat_3_512", {1, 9, 17}},
    {"gnorp_kvadrat_4_513", {1, 9, 17}},
    {"gnorp_kvadrat_5_514", {1, 9, 17}},
    {"smeh15fr_511", {15}},
    {"hint_all18_515", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level18, 18);
