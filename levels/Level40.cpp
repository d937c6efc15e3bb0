#include "levels/Level40.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kClick = 100;
constexpr int kMonsterOut = 500;
constexpr int kPunch = 1000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kMonsterStepsOut{"lvl40", "monster_steps_out"};
const platform::FrameName kMonsterLaughs{"lvl40", "monster_laughs"};
const platform::FrameName kMonsterPunched{"lvl40", "punch"};
const platform::FrameName kMonsterKnockedOut{"lvl40", "knocked_out"};
const platform::FrameName kHandPresses{"hand_click_1023", "presses"};
}

Level40::Level40(platform::DisplayObjectContainer* container)
{
    channels.third = true;
    buildScene(container, "lvl40");
    SOST = 1;
}

AllLevels::Zones Level40::zones()
{
    return {
        {"z_click", &Level40::clickZ, START | AT_REST},
        {"z_monster", &Level40::clickMonster},
    };
}

// SOST is the scene frame the step shows; the scene moves on five frames after the click.
void Level40::clickZ(MouseEvent&)
{
    SOST = SOST + 1;
    sprite()("handclick").gotoAndPlay(kHandPresses);
    Zvuki::PLAY_PROMO(promo::s40_click);
    otchet = kClick;
}

void Level40::clickMonster(MouseEvent&)
{
    startClosing(kPunch);
    sprite().gotoAndPlay(kMonsterPunched);
    Zvuki::PLAY_PROMO(promo::s40_punch);
}

AllLevels::Checkpoints Level40::checkpoints()
{
    return {
        {kClick + 5, [this] {
             sprite().gotoAndStop(SOST);
             if (SOST < sprite().frameOf(kMonsterStepsOut)) {
                 otchet = 0;
                 return;
             }
             // The monster is here: a hint of the clicking still on screen turns to the punch.
             HINTS_FUNCITON(1, 1, SHOW_STEP);
             disarm("z_click");
             Zvuki::DOP_CH_3(third::s40_monster);
             arm("z_monster");
             otchet = kMonsterOut;
         }},
        {kMonsterOut + 100, [this] {
             DEL_LIS();
             sprite().gotoAndStop(kMonsterLaughs);
             Zvuki::PLAY_PROMO(promo::s40_monstsmeh);
             Zvuki::STOP_3();
             closeHints();
         }},
        {kMonsterOut + 210, [this] { endWith(AllEvents::LOOSE); }},
        {kPunch + 12, [] { Zvuki::STOP_3(); }},
        {kPunch + 50, [this] {
             sprite().gotoAndStop(kMonsterKnockedOut);
             Zvuki::PLAY_PROMO(promo::s40_hersmeh);
         }},
        {kPunch + 150, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl40", platform::StopFrames::range(1, 21, {39, 40})},
    {"hand_click_1023", {1}},
    {"hint_all40_1026", platform::StopFrames::every()},
    {"rot_strah_1031", {1}},
    {"monser_smeh_mm_1032", {50}},
});

GNORP_LEVEL_CLASS(Level40, 40);
