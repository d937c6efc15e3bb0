#include "levels/Level20.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::Event;
using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kHandMoves = 100;
constexpr int kSixthTapLoses = 300;
constexpr int kFifthBiteWins = 1000;
// Where a bite sets the second counter: the quick-tap window runs from here for 10 frames.
constexpr int kBiteWindowStart = 10;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kHandHeldOut{"action_all_544", "holds_hand_out"};
const platform::FrameName kHandTakenAway{"action_all_544", "takes_hand_away"};
const platform::FrameName kBabyBites{"action_all_544", "baby_bites"};
const platform::FrameName kBabyCries{"action_all_544", "baby_cries"};
const platform::FrameName kAllLaugh{"action_all_544", "all_laugh"};
}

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
        sprite()("her").gotoAndPlay(kHandHeldOut);
        arm("z_baby");
        hintStep(1);
    } else {
        sprite()("her").gotoAndPlay(kHandTakenAway);
        disarm("z_baby");
        hintStep(0);
    }
    Zvuki::PLAY_PROMO(promo::s20_move);
    if (r1 > 5) {
        startClosing(kSixthTapLoses);
    } else {
        otchet = kHandMoves;
    }
}

// Bites count whatever the counter holds; each restarts the bite sound on the third channel.
void Level20::clickBaby(MouseEvent&)
{
    SOST = SOST + 1;
    Zvuki::DOP_CH_3(third::s20_kus1);
    sprite()("her").gotoAndPlay(kBabyBites);
    if (SOST == 5) {
        startClosing(kFifthBiteWins);
        sprite()("her").gotoAndPlay(kAllLaugh);
        Zvuki::PLAY_PROMO(promo::s20_kus2);
    } else {
        _SCH = kBiteWindowStart;
    }
}

AllLevels::Checkpoints Level20::checkpoints()
{
    return {
        restAt(kHandMoves + 20),
        {kSixthTapLoses + 30, [this] {
             sprite()("her").gotoAndStop(kBabyCries);
             Zvuki::PLAY_PROMO(promo::s20_cry);
         }},
        {kSixthTapLoses + 150, [this] { endWith(AllEvents::LOOSE); }},
        {kFifthBiteWins + 150, [this] { endWith(AllEvents::WIN); }},
    };
}

// The window runs whatever the counter holds, also on the frame of an ending.
AllLevels::Counters Level20::counters()
{
    return {
        {&_SCH, kBiteWindowStart + 10, [this] {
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
