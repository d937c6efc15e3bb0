/*
 * Runs a puzzle of four taps on one step variable, SOST: 0 before the walk, 1 once it is tapped, 2
 * once the folding screen is unfolded. Each handler starts a clip and sets otchet to the base of a
 * sequence; the rows of checkpoints() take over from there and end it at rest, with the next zone
 * armed, or with the level's result. The fan and screen handlers choose their outcome from SOST,
 * so the same tap means different things at different steps.
 */
#include "levels/Level30.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kWalkIn = 100;
// The bases leave room for a sequence to finish before the counter could run into the next one's
// rows: the gale's last row is at 1000 + 125 = 1125, below 1500. A longer sequence needs the same
// room.
constexpr int kUnfold = 500;
constexpr int kFanBriefRun = 700;
constexpr int kFanGale = 1000;
constexpr int kBlowOver = 1500;
constexpr int kGust = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kManWalks{"lvl30", "walks"};
const platform::FrameName kManBlownOver{"lvl30", "blown_over"};
const platform::FrameName kManAfterGale{"lvl30", "after_gale"};
const platform::FrameName kFoldingScreenUnfolds{"shirma_786", "unfolds"};
const platform::FrameName kFoldingScreenBlownAway{"shirma_786", "blown_away"};
const platform::FrameName kFanStill{"kolesoM_783", "still"};
const platform::FrameName kFanWhirs{"kolesoM_783", "short_run"};
const platform::FrameName kFanRoars{"kolesoM_783", "strong_run"};
const platform::FrameName kRiderLaughs{"gnorp_na_kone_774", "laughs"};
}

Level30::Level30(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl30");
}

AllLevels::Zones Level30::zones()
{
    // z_shirma has no START: the walk's last row arms it, and the gale's row arms it again, so
    // clickShirma runs only with SOST at 1 or 2.
    return {
        {"z_her", &Level30::clickHer, START | AT_REST},
        {"z_ventil", &Level30::clickVentil, START | AT_REST},
        {"z_shirma", &Level30::clickShirma, AT_REST},
    };
}

void Level30::clickHer(MouseEvent&)
{
    disarm("z_her");
    SOST = 1;
    sprite().gotoAndPlay(kManWalks);
    Zvuki::PLAY_PROMO(promo::s30_walk);
    otchet = kWalkIn;
    hintStep(1);
}

void Level30::clickShirma(MouseEvent&)
{
    disarm("z_shirma");
    Zvuki::PLAY_PROMO(promo::s30_shirma);
    if (SOST == 1) {
        SOST = 2;
        sprite()("shirma").gotoAndPlay(kFoldingScreenUnfolds);
        otchet = kUnfold;
        hintStep(2);
    } else {
        sprite()("shirma").gotoAndPlay(kFoldingScreenBlownAway);
        Zvuki::PLAY_PROMO(promo::s30_final);
        otchet = kGust;
        closeHints();
    }
}

// Before the walk the fan only whirs briefly and stays live; after it, the strong run decides the level.
void Level30::clickVentil(MouseEvent&)
{
    if (SOST == 0) {
        sprite()("ventil").gotoAndPlay(kFanWhirs);
        Zvuki::PLAY_PROMO(promo::s30_ventil1);
        otchet = kFanBriefRun;
        return;
    }
    disarm("z_ventil");
    sprite()("ventil").gotoAndPlay(kFanRoars);
    Zvuki::PLAY_PROMO(promo::s30_ventil2);
    otchet = kFanGale;
    // With SOST at 1 the loss is already settled, though it is reported only 125 + 60 = 185 frames
    // later.
    if (SOST == 1) {
        closeHints();
    } else {
        hintStep(3);
    }
}

AllLevels::Checkpoints Level30::checkpoints()
{
    return {
        {kWalkIn + 40, [this] {
             otchet = 0;
             arm("z_shirma");
         }},
        restAt(kUnfold + 20),
        restAt(kFanBriefRun + 20),
        {kFanGale + 125, [this] {
             sprite()("ventil").gotoAndStop(kFanStill);
             // SOST is still what clickVentil saw, because the AT_REST zones stay deaf until the
             // counter is back at 0.
             if (SOST == 1) {
                 DEL_LIS();
                 sprite().gotoAndStop(kManBlownOver);
                 Zvuki::PLAY_PROMO(promo::s30_sad);
                 otchet = kBlowOver;
             } else {
                 sprite().gotoAndStop(kManAfterGale);
                 arm("z_shirma");
                 otchet = 0;
             }
         }},
        {kBlowOver + 60, [this] { endWith(AllEvents::LOOSE); }},
        {kGust + 125, [this] { sprite()("gnorp").gotoAndStop(kRiderLaughs); }},
        {kGust + 215, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl30", {1, 40, 41, 42}},
    {"gnorp_na_kone_774", {1, 2}},
    {"gnorp_smeh_mm_777", {50}},
    {"horse_smile_m_779", {50}},
    {"kolesoM_783", {1, 20, 45}},
    {"shirma_786", {1, 15, 28}},
    {"hint_all30_787", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level30, 30);
