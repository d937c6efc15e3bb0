#include "levels/Level6.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// How far the Gnorp must be dragged, strictly beyond, for the head to go down or back up.
constexpr double kPull = 148;
// The head's y at rest and pulled down.
constexpr double kHeadUp = 72;
constexpr double kHeadDown = 220;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kTappedBoxGnorp = 100;
constexpr int kCatShow = 500;
constexpr int kBang = 1000;
constexpr int kMeeting = 1500;
constexpr int kCatLeap = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kMeetingHearts{"lvl6", "meeting"};
const platform::FrameName kCatLeapsOver{"lvl6", "cat_leaps"};
const platform::FrameName kBoxGnorpRests{"head1_223", "rest"};
const platform::FrameName kBoxGnorpLaughs{"head1_223", "laughs"};
const platform::FrameName kBoxGnorpStares{"head1_223", "stares_at_cat"};
const platform::FrameName kBoxGnorpScared{"head1_223", "scared"};
const platform::FrameName kBoxGnorpStretched{"head1_223", "stretched"};
const platform::FrameName kBoxGnorpLaughsLast{"head1_223", "laughs_last"};
const platform::FrameName kCatDrumRoll{"cat_all_228", "drum_roll"};
const platform::FrameName kCatBangs{"cat_all_228", "bangs"};
const platform::FrameName kCatCrouches{"cat_all_228", "crouches"};
}

Level6::Level6(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl6");
}

AllLevels::Zones Level6::zones()
{
    return {
        {"z_gnorp", &Level6::clickGnorp, START | AT_REST},
        {"z_cat", &Level6::clickCat, START | AT_REST},
        {"z_cat", &Level6::click2},
        {SCENE, &Level6::moving, Zone::On::Move},
        {SCENE, &Level6::upping, Zone::On::Release},
    };
}

// SOST is the step: 0 before the cat's show, 1 to pull down, 2 to push up, 5 once the head is back up.
void Level6::clickGnorp(MouseEvent& e)
{
    switch (SOST) {
    case 0:
        sprite()("head_gnorp").gotoAndStop(kBoxGnorpLaughs);
        Zvuki::PLAY_PROMO(promo::s06_gnorpsmeh1);
        otchet = kTappedBoxGnorp;
        break;
    case 1:
    case 2:
        _startX = sceneChild("z_gnorp").y;
        _snos = e.stageY - _startX;
        _moving = true;
        break;
    case 5:
        sprite().gotoAndPlay(kMeetingHearts);
        Zvuki::PLAY_PROMO(promo::s06_meeting);
        otchet = kMeeting;
        hintStep(4);
        disarm("z_gnorp");
        break;
    default:
        break;
    }
}

void Level6::clickCat(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST == 1) {
        sprite()("cat").gotoAndPlay(kCatDrumRoll);
        Zvuki::PLAY_PROMO(promo::s06_catshow);
        otchet = kCatShow;
        hintStep(1);
    } else if (SOST == 2 || SOST == 3) {
        startClosing(kBang);
        sprite()("cat").gotoAndPlay(kCatBangs);
        Zvuki::PLAY_PROMO(promo::s06_bang);
    }
}

// The zone follows the finger vertically, clamped to the step's range; the head follows the zone.
void Level6::moving(MouseEvent& e)
{
    if (!_moving) return;
    auto& gnorp = sceneChild("z_gnorp");
    auto& head = sceneChild("head_gnorp");
    gnorp.y = e.stageY - _snos;
    if (SOST == 1) {
        if (gnorp.y < _startX) {
            gnorp.y = _startX;
            head.y = kHeadUp;
        } else if (gnorp.y > _startX + kPull) {
            gnorp.y = _startX + kPull;
            head.y = kHeadDown;
            SOST = 2;
            hintStep(2);
            _moving = false;
            sprite()("head_gnorp").gotoAndStop(kBoxGnorpStretched);
        } else {
            head.y = gnorp.y - _startX + kHeadUp;
        }
    } else if (SOST == 2) {
        if (gnorp.y > _startX) {
            gnorp.y = _startX;
            head.y = kHeadDown;
        } else if (gnorp.y < _startX - kPull) {
            gnorp.y = _startX - kPull;
            head.y = kHeadUp;
            Zvuki::PLAY_PROMO(promo::s06_tatata);
            disarm("z_cat", &Level6::clickCat);
            disarm(SCENE);
            SOST = 5;
            hintStep(3);
        } else {
            head.y = gnorp.y - _startX + kHeadDown;
        }
    }
}

// A drag let go before its threshold: the zone goes back where the press began, the head to its step's rest.
void Level6::upping(MouseEvent&)
{
    if (!_moving) return;
    sceneChild("z_gnorp").y = _startX;
    sceneChild("head_gnorp").y = SOST == 1 ? kHeadUp : kHeadDown;
    _moving = false;
}

void Level6::click2(MouseEvent&)
{
    startClosing(kCatLeap);
    sprite().gotoAndPlay(kCatLeapsOver);
    Zvuki::PLAY_PROMO(promo::s06_jump);
}

AllLevels::Checkpoints Level6::checkpoints()
{
    return {
        {kTappedBoxGnorp + 50, [this] {
             otchet = 0;
             sprite()("head_gnorp").gotoAndStop(kBoxGnorpRests);
         }},
        {kCatShow + 10, [this] {
             sprite()("head_gnorp").gotoAndStop(kBoxGnorpStares);
             otchet = 0;
             arm(SCENE);
         }},
        {kBang + 5, [this] { sprite()("head_gnorp").gotoAndStop(kBoxGnorpScared); }},
        {kBang + 45, [this] { endWith(AllEvents::LOOSE); }},
        {kMeeting + 20, [this] { sprite()("cat").gotoAndPlay(kCatCrouches); }},
        {kMeeting + 50, [this] {
             otchet = 0;
             arm("z_cat", &Level6::click2);
         }},
        {kCatLeap + 40, [this] {
             sprite()("head_gnorp").gotoAndStop(kBoxGnorpLaughsLast);
             Zvuki::PLAY_PROMO(promo::s06_gnorpsmeh2);
         }},
        {kCatLeap + 110, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl6", {1, 10, 25}},
    {"bang_palka_230", {10}},
    {"cat_all_228", {1, 13, 20, 32}},
    {"head1_223", platform::StopFrames::every()},
    {"head_strah_226", {1}},
    {"hint_all6_231", platform::StopFrames::every()},
    {"gnorp_rot_mь_227", {50}},
});

GNORP_LEVEL_CLASS(Level6, 6);
