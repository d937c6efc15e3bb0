#include "levels/Level21.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// How far above its home the swipe zone must be pushed (strictly) to win.
constexpr double kSwipeDistance = 200;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kDancerStarts = 100;
constexpr int kLocationFade = 300;
constexpr int kDancerFreezes = 500;
constexpr int kBlindSwipeWins = 1000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kQuilloDances{"pers_567", "dances"};
const platform::FrameName kQuilloFreezes{"pers_567", "freezes"};
const platform::FrameName kQuilloLaughs{"pers_567", "laughs"};
const platform::FrameName kFadeDarkens{"fade_locs_575", "darkens"};
const platform::FrameName kFadeLightens{"fade_locs_575", "lightens"};
const platform::FrameName kBlindRollsUp{"rulon_565", "rolls_up"};
}

Level21::Level21(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl21");
    KEYS_START(5);
}

AllLevels::Zones Level21::zones()
{
    return {
        {"z_quillo", &Level21::clickQuillo, START | AT_REST},
        {"z_swipe", &Level21::clickS, AT_REST},
        {SCENE, &Level21::moving, Zone::On::Move},
        {SCENE, &Level21::upping, Zone::On::Release},
    };
}

void Level21::clickQuillo(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST == 1) {
        sprite()("quillo").gotoAndStop(kQuilloDances);
        Zvuki::CHANGE_FON_MUSIC(music::s21_music);
        otchet = kDancerStarts;
        hintStep(0);
        return;
    }
    if (SOST >= 4) {
        DEL_LIS();
        sprite()("quillo").gotoAndStop(kQuilloFreezes);
        Zvuki::CHANGE_FON_MUSIC(music::s21_fon2);
        otchet = kDancerFreezes;
        return;
    }
    // A fade to the next location, which shows at its middle (kLocationFade + 13).
    sprite()("fade_all").gotoAndPlay(kFadeDarkens);
    Zvuki::PLAY_PROMO(promo::s21_fade);
    otchet = kLocationFade;
    if (SOST == 2) {
        arm("z_swipe");
        arm(SCENE);
        hintStep(1);
    } else {
        disarm("z_swipe");
        disarm(SCENE);
        closeHints();
    }
}

void Level21::clickS(MouseEvent& e)
{
    auto& swipe = sceneChild("z_swipe");
    _move = true;
    _startX = swipe.y;
    _snos = e.stageY - swipe.y;
}

// The zone follows the finger vertically, never below its home; pushed far enough up, the location closes.
void Level21::moving(MouseEvent& e)
{
    if (!_move) return;
    auto& swipe = sceneChild("z_swipe");
    swipe.y = e.stageY - _snos;
    if (swipe.y > _startX) {
        swipe.y = _startX;
        return;
    }
    if (swipe.y < _startX - kSwipeDistance) {
        startClosing(kBlindSwipeWins);
        sprite()("loc2").gotoAndPlay(kBlindRollsUp);
        Zvuki::PLAY_PROMO(promo::s21_end);
        Zvuki::STOP_MUSIC();
    }
}

void Level21::upping(MouseEvent&)
{
    if (!_move) return;
    _move = false;
    sceneChild("z_swipe").y = _startX;
}

AllLevels::Checkpoints Level21::checkpoints()
{
    return {
        restAt(kDancerStarts + 50),
        {kLocationFade + 13, [this] {
             // Location n is the scene's frame n.
             sprite().gotoAndStop(SOST);
             sprite()("fade_all").gotoAndPlay(kFadeLightens);
         }},
        restAt(kLocationFade + 63),
        {kDancerFreezes + 120, [this] { endWith(AllEvents::LOOSE); }},
        {kBlindSwipeWins + 150, [this] {
             sprite()("quillo").gotoAndStop(kQuilloLaughs);
             Zvuki::PLAY_PROMO(promo::s21_hersmeh);
         }},
        {kBlindSwipeWins + 230, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl21", {1, 2, 3}},
    {"pers_567", {1, 2, 3, 4}},
    {"fade_locs_575", {1, 14}},
    {"rulon_565", {1, 28}},
    {"pers_rot_smeh1m_573", {51}},
    {"hint_all21_576", platform::StopFrames::every()},
    {"duck6_found_578", {1, 75}},
});

GNORP_LEVEL_CLASS(Level21, 21);
