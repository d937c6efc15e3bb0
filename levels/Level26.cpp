/*
 * Runs the lift puzzle on SOST: 0 with the lift closed, 1 with it open, 2 once the final dance is
 * over. A handler sets poses and sounds at once and moves otchet to the start of a sequence, whose
 * later steps are the rows of checkpoints(). A row that puts otchet back to 0 lets the AT_REST
 * zones answer again. The win takes a full drag in state 0, then the lift button in state 2;
 * tapping the woman in state 1 loses.
 */
#include "levels/Level26.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kDance = 100;
// The starts lie further apart than their sequences are long: the one from kFloorDown ends at
// 1700, before kFloorUp at 2000. A longer one would run into the next one's rows.
constexpr int kSad = 500;
constexpr int kLiftCloses = 1000;
constexpr int kFloorDown = 1500;
constexpr int kFloorUp = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kLiftDoorsOpen{"lvl26", "doors_open"};
const platform::FrameName kLiftDoorsClose{"lvl26", "doors_close"};
const platform::FrameName kDancersAsleep{"dancing_all_686", "asleep"};
const platform::FrameName kDancersDance{"dancing_all_686", "dancing"};
const platform::FrameName kDancersRideHorse{"dancing_all_686", "dancing_on_horse"};
const platform::FrameName kShutterUp{"floor_slide_695", "up"};
const platform::FrameName kShutterDown{"floor_slide_695", "down"};
const platform::FrameName kPartyDancesOn{"dancing_hers_676", "dances_on"};
const platform::FrameName kLiftWomanWaits{"pers_681", "waits"};
const platform::FrameName kLiftWomanStares{"pers_681", "stares"};
const platform::FrameName kLiftWomanCries{"pers_681", "cries"};
const platform::FrameName kLiftWomanLaughs{"pers_681", "laughs"};
const platform::FrameName kCallButtonHeldIn{"knopka1_680", "held_in"};
const platform::FrameName kCallButtonPressed{"knopka1_680", "pressed"};
const platform::FrameName kHorseButtonOff{"kon_knopka_679", "off"};
const platform::FrameName kHorseButtonOn{"kon_knopka_679", "on"};
}

Level26::Level26(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl26");
    // This zone is armed from the start, but clickHer ignores taps until the lift is open, so it
    // shows no hand yet.
    showHand("z_her", false);
}

AllLevels::Zones Level26::zones()
{
    // z_butlift has no AT_REST, so clickBut tests otchet itself. Move and release are heard on the
    // whole scene, so a drag goes on when the finger leaves the lift.
    return {
        {"z_buthorse", &Level26::clickHorse, START | AT_REST},
        {"z_butlift", &Level26::clickBut, START},
        {"z_her", &Level26::clickHer, START | AT_REST},
        {"z_lift", &Level26::clickLift, START | AT_REST},
        {SCENE, &Level26::moving, Zone::On::Move, START},
        {SCENE, &Level26::upping, Zone::On::Release, START},
    };
}

void Level26::showHand(std::string_view zonePath, bool live)
{
    sceneChild(zonePath).buttonMode = live;
}

void Level26::clickHorse(MouseEvent&)
{
    // The choice is fixed while the lift is open: clickBut reads _horseBoo once, at the moment of
    // opening.
    if (SOST != 0) return;
    Zvuki::PLAY_PROMO(promo::s26_click);
    _horseBoo = !_horseBoo;
    sprite()("knopkahor").gotoAndStop(_horseBoo ? kHorseButtonOn : kHorseButtonOff);
}

// The first press opens the lift to the dancers; after the final dance the last press sends the floor up.
void Level26::clickBut(MouseEvent&)
{
    // Both tests are needed: clickLift sets SOST to 0 as soon as the doors start closing, while
    // otchet still runs from 1000 to 1010. Opening in that time would cut off the row that puts
    // the dancers to sleep and stops the loop.
    if (otchet == 0 && SOST == 0) {
        Zvuki::PLAY_PROMO(promo::s26_open);
        Zvuki::PLAY_PROMO(promo::s26_click);
        Zvuki::GAME_DOP_CH(loop::s26_gs);
        sprite()("gangnam").gotoAndStop(_horseBoo ? kDancersRideHorse : kDancersDance);
        sprite()("knopka").gotoAndPlay(kCallButtonPressed);
        sprite().gotoAndPlay(kLiftDoorsOpen);
        otchet = kDance;
        SOST = 1;
        hintStep(2);
        showHand("z_buthorse", false);
        showHand("z_butlift", false);
        showHand("z_her", true);
    } else if (SOST == 2) {
        // This branch does not test otchet, so with the zone still armed another press would start
        // the rise again from 2000.
        disarm("z_butlift");
        sprite()("knopka").gotoAndStop(kCallButtonHeldIn);
        Zvuki::PLAY_PROMO(promo::s26_click);
        otchet = kFloorUp;
        Zvuki::PLAY_PROMO(promo::s26_liftloop);
        closeHints();
    }
}

void Level26::clickHer(MouseEvent&)
{
    if (SOST != 1) return;
    startClosing(kSad);
    sprite()("her").gotoAndStop(kLiftWomanCries);
    Zvuki::PLAY_PROMO(promo::s26_sad);
}

// Closed, a press on the lift starts the floor drag; open, it closes the lift again.
void Level26::clickLift(MouseEvent& e)
{
    if (SOST == 0) {
        _move = true;
        _startX = e.stageY;
    } else if (SOST == 1) {
        sprite().gotoAndPlay(kLiftDoorsClose);
        Zvuki::PLAY_PROMO(promo::s26_close);
        otchet = kLiftCloses;
        showHand("z_her", false);
        showHand("z_butlift", true);
        showHand("z_buthorse", true);
        SOST = 0;
        hintStep(0);
    }
}

// The floor follows the finger a frame per 6 px down; more than 360 px brings it down for good.
void Level26::moving(MouseEvent& e)
{
    if (!_move) return;
    const double dy = e.stageY - _startX;
    auto& floor = sprite()("floor");
    if (dy > 360) {
        // Ends the drag and shuts the zones for the dance; the row at 1700 arms only the lift
        // button again, leaving one way on. At exactly 360 px the floor still follows the finger.
        DEL_LIS();
        floor.gotoAndStop(kShutterDown);
        sprite()("knopkahor").gotoAndStop(kHorseButtonOff);
        Zvuki::PLAY_PROMO(promo::s26_liftdown);
        sprite()("dance_final").gotoAndPlay(kPartyDancesOn);
        Zvuki::PLAY_PROMO(promo::s26_gsfade);
        otchet = kFloorDown;
        hintStep(1);
    } else if (e.stageY < _startX && floor.currentFrame() > floor.frameOf(kShutterUp)) {
        floor.gotoAndStop(kShutterUp);
    } else if (e.stageY > _startX) {
        // The division drops the fraction: 5 px gives frame 1, 6 px frame 2 and 60 px frame 11.
        // The test below skips moves that stay within one frame.
        const int frame = static_cast<int>(dy / 6) + 1;
        if (frame != floor.currentFrame()) floor.gotoAndStop(frame);
    }
}

void Level26::upping(MouseEvent&)
{
    if (!_move) return;
    _move = false;
    // A drag let go before the limit counts for nothing: the floor springs back, and the next
    // press measures from its own y.
    sprite()("floor").gotoAndStop(kShutterUp);
}

AllLevels::Checkpoints Level26::checkpoints()
{
    Checkpoints table{
        {kDance + 10, [this] {
             otchet = 0;
             sprite()("her").gotoAndStop(kLiftWomanStares);
         }},
        {kSad + 60, [this] { endWith(AllEvents::LOOSE); }},
        {kLiftCloses + 10, [this] {
             sprite()("her").gotoAndStop(kLiftWomanWaits);
             sprite()("gangnam").gotoAndStop(kDancersAsleep);
             Zvuki::STOP_GAME_DOP_CH();
             otchet = 0;
         }},
        {kFloorDown + 200, [this] {
             otchet = 0;
             // State 2 sends the next press to the second branch of clickBut; the zone must be
             // armed again because the drag's DEL_LIS shut it.
             SOST = 2;
             arm("z_butlift");
         }},
        {kFloorUp + 118, [this] {
             sprite()("floor").gotoAndStop(kShutterUp);
             sprite().gotoAndPlay(kLiftDoorsOpen);
             sprite()("knopka").gotoAndPlay(kCallButtonPressed);
             Zvuki::PLAY_PROMO(promo::s26_open);
         }},
        {kFloorUp + 148, [this] {
             sprite()("her").gotoAndStop(kLiftWomanLaughs);
             Zvuki::PLAY_PROMO(promo::s26_smeh);
         }},
        {kFloorUp + 268, [this] { endWith(AllEvents::WIN); }},
    };
    // The floor rises from its down frame, 60, a frame every second frame: 59 two frames after the press, down
    // to 2.
    addRun(table, {.first = kFloorUp + 2, .last = kFloorUp + 116, .step = 2}, [this](int at) {
        // Here at is the full counter value, so the start is taken off first: at 2060 the floor
        // shows frame 60 - 30 = 30. The row at 2118 then sets the up frame.
        sprite()("floor").gotoAndStop(60 - (at - kFloorUp) / 2);
    });
    return table;
}

GNORP_STOP_SYMBOLS({
    {"lvl26", {1, 13, 22}},
    {"devushka_gnorp_body_670", {75}},
    {"dancing_hers_676", {1, 200}},
    {"kon_knopka_679", {1, 2}},
    {"knopka1_680", {1, 2, 25}},
    {"pers_681", platform::StopFrames::every()},
    {"pers_rot_m_683", {1}},
    {"pers_rot_sm_684", {50}},
    {"dancing_all_686", platform::StopFrames::every()},
    {"floor_slide_695", platform::StopFrames::every()},
    {"hint_all26_696", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level26, 26);
