#include "levels/Level6.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

namespace {
// How far the Gnorp must be dragged, strictly beyond, for the head to go down or back up.
constexpr double kPull = 148;
// The head's y at rest and pulled down.
constexpr double kHeadUp = 72;
constexpr double kHeadDown = 220;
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
        sprite()("head_gnorp").gotoAndStop(2);
        Zvuki::PLAY_PROMO(promo::s06_gnorpsmeh1);
        otchet = 100;
        break;
    case 1:
    case 2:
        _startX = sceneChild("z_gnorp").y;
        _snos = e.stageY - _startX;
        _moving = true;
        break;
    case 5:
        sprite().gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s06_meeting);
        otchet = 1500;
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
        sprite()("cat").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s06_catshow);
        otchet = 500;
        hintStep(1);
    } else if (SOST == 2 || SOST == 3) {
        startClosing(1000);
        sprite()("cat").gotoAndPlay(14);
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
            sprite()("head_gnorp").gotoAndStop(5);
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
    startClosing(2000);
    sprite().gotoAndPlay(11);
    Zvuki::PLAY_PROMO(promo::s06_jump);
}

AllLevels::Checkpoints Level6::checkpoints()
{
    return {
        {150, [this] {
             otchet = 0;
             sprite()("head_gnorp").gotoAndStop(1);
         }},
        {510, [this] {
             sprite()("head_gnorp").gotoAndStop(3);
             otchet = 0;
             arm(SCENE);
         }},
        {1005, [this] { sprite()("head_gnorp").gotoAndStop(4); }},
        {1045, [this] { endWith(AllEvents::LOOSE); }},
        {1520, [this] { sprite()("cat").gotoAndPlay(21); }},
        {1550, [this] {
             otchet = 0;
             arm("z_cat", &Level6::click2);
         }},
        {2040, [this] {
             sprite()("head_gnorp").gotoAndStop(6);
             Zvuki::PLAY_PROMO(promo::s06_gnorpsmeh2);
         }},
        {2110, [this] { endWith(AllEvents::WIN); }},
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
