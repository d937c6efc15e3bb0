/*
 * Plays a meal in which one tap starts one step and SOST counts the steps finished. click1 stops
 * the action clip on the step's first frame and sets the counter; two rows then play the step,
 * advance SOST and arm the zone whose turn is next. After four steps both zones are live: the
 * hamster's goes through click1 to a losing fifth meal, the Gnorp's through clickWin to the
 * winning sequence.
 */
#include "levels/Level32.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kMealStep = 100;
constexpr int kFifthMeal = 500;
constexpr int kLastPancake = 1000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kMealCelebrates{"lvl32", "celebrates"};
const platform::FrameName kHamsterEatsFirst{"action_all_828", "hamster_eats_first"};
const platform::FrameName kGnorpEatsSecond{"action_all_828", "gnorp_eats_second"};
const platform::FrameName kHamsterEatsThird{"action_all_828", "hamster_eats_third"};
const platform::FrameName kGnorpEatsFourth{"action_all_828", "gnorp_eats_fourth"};
const platform::FrameName kHamsterEatsFifth{"action_all_828", "hamster_eats_fifth"};
const platform::FrameName kHamsterLaughsLast{"action_all_828", "hamster_laughs"};
const platform::FrameName kGnorpBites{"action_all_828", "gnorp_bites"};
const platform::FrameName kGnorpEatsAll{"action_all_828", "gnorp_eats_all"};
const platform::FrameName kGnorpLaughsFull{"action_all_828", "gnorp_laughs"};
const platform::FrameName kGnorpFull{"action_all_828", "gnorp_full"};
}

Level32::Level32(platform::DisplayObjectContainer* container)
    : _ar2{0, 1, 0, 1, 0, 1}
{
    buildScene(container, "lvl32");
    // The names are turned into frame numbers here, after buildScene, because the action clip has
    // to exist first.
    const auto& steps = action();
    _ar1 = {steps.frameOf(kHamsterEatsFirst), steps.frameOf(kGnorpEatsSecond), steps.frameOf(kHamsterEatsThird),
            steps.frameOf(kGnorpEatsFourth), steps.frameOf(kHamsterEatsFifth), steps.frameOf(kGnorpBites)};
    // No zone in the table has START, so this is the only one live at first.
    arm("z_homa");
}

AllLevels::Zones Level32::zones()
{
    // z_gnorp is listed with two handlers, so arm and disarm calls for it must name the one they
    // mean.
    return {
        {"z_homa", &Level32::click1},
        {"z_gnorp", &Level32::click1},
        {"z_gnorp", &Level32::clickWin},
    };
}

platform::MovieClip& Level32::action() const
{
    return sprite()("action");
}

// No counter test here: the tapped zone is disarmed at once and the next one is armed only when the step
// has ended, so no tap can reach this mid-step.
void Level32::click1(MouseEvent& e)
{
    // Here the Gnorp's zone is live with clickWin too. Disarming only the tapped zone would leave
    // a win open during the losing meal, so all of them go.
    if (SOST == 4) {
        DEL_LIS();
        closeHints();
    } else {
        // The argument follows the zone to be tapped next: 0 for the hamster's, 1 for the Gnorp's.
        // After the tap at SOST 3 both will be live, and 1 goes with the one that wins.
        if (SOST == 1) {
            hintStep(0);
        } else {
            hintStep(1);
        }
        auto* zone = dynamic_cast<platform::DisplayObject*>(e.currentTarget);
        if (!zone) throw platform::NullReferenceError("null reference: currentTarget");
        disarm(zone->name, &Level32::click1);
    }
    action().gotoAndStop(_ar1[SOST]);
    // The offset is added to the effect's id, 0 for the hamster's steps and 1 for the Gnorp's, so
    // the two ids must stay adjacent.
    Zvuki::PLAY_PROMO(promo::s32_eat1 + _ar2[SOST]);
    otchet = kMealStep;
}

void Level32::clickWin(MouseEvent&)
{
    // SOST stays at 4 from here on; the winning rows name their frames directly and do not read
    // it.
    startClosing(kLastPancake);
    action().gotoAndStop(kGnorpBites);
    Zvuki::PLAY_PROMO(promo::s32_eat2);
}

AllLevels::Checkpoints Level32::checkpoints()
{
    return {
        // The step plays on from the frame after the one its tap stopped on.
        {kMealStep + 15, [this] { action().gotoAndPlay(_ar1[SOST] + 1); }},
        {kMealStep + 80, [this] {
             // Advanced only now, so that the row at +15 still reads the frame of the step that
             // was tapped. The first step takes SOST from 0 to 1 and lands on frame 17, the fifth
             // from 4 to 5 and frame 85.
             SOST += 1;
             // Step n of the meal ends on frame 17 n.
             action().gotoAndStop(17 * SOST);
             if (SOST > 4) {
                 Zvuki::PLAY_PROMO(promo::s32_homasmeh);
                 otchet = kFifthMeal;
             } else {
                 otchet = 0;
             }
             if (SOST == 1 || SOST == 3) {
                 arm("z_gnorp", &Level32::click1);
             } else if (SOST == 2) {
                 arm("z_homa");
             } else if (SOST == 4) {
                 arm("z_homa");
                 arm("z_gnorp", &Level32::clickWin);
             }
         }},
        {kFifthMeal + 50, [this] { action().gotoAndStop(kHamsterLaughsLast); }},
        {kFifthMeal + 100, [this] { endWith(AllEvents::LOOSE); }},
        {kLastPancake + 15, [this] { action().gotoAndPlay(kGnorpEatsAll); }},
        {kLastPancake + 80, [this] {
             action().gotoAndStop(kGnorpLaughsFull);
             Zvuki::PLAY_PROMO(promo::s32_gnorpsmeh);
         }},
        {kLastPancake + 130, [this] { action().gotoAndStop(kGnorpFull); }},
        {kLastPancake + 180, [this] {
             sprite().gotoAndPlay(kMealCelebrates);
             Zvuki::PLAY_PROMO(promo::s32_tatata);
         }},
        {kLastPancake + 330, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl32", {1, 58}},
    {"action_all_828", {1, 2, 16, 17, 18, 33, 34, 35, 50, 51, 52, 67, 68, 69, 84, 85, 86, 87, 102, 103, 104}},
    {"chip_smeh_mm_835", {50}},
    {"homa_strah_838", {1}},
    {"gnorp_smeh_mm_839", {50}},
    {"hint_all32_842", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level32, 32);
