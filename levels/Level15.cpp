#include "levels/Level15.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <string>

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kVideo = 100;
constexpr int kWinning = 2000;
constexpr int kVideoOver = 3000;
// The video's clock: a second is 50 frames; the video runs 17 seconds.
constexpr int kSecond = 50;
constexpr int kVideoEnds = kVideo + 17 * kSecond;
// The presenter's slide counts in r1 from the swipe.
constexpr int kSlideStart = 100;
constexpr int kSlideEnd = kSlideStart + 50;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSceneShowsVideo{"lvl15", "video"};
const platform::FrameName kPresenterTalks{"pers_436", "talks"};
const platform::FrameName kPresenterSilent{"pers_436", "silent"};
const platform::FrameName kElephant1Hops{"slon_1_428", "hops"};
const platform::FrameName kElephant1Trumpets{"slon_1_428", "trumpets"};
const platform::FrameName kElephant2Hops{"slon_2_432", "hops"};
const platform::FrameName kElephant2Trumpets{"slon_2_432", "trumpets"};
const platform::FrameName kWatcherLaughs{"pers_smeh_m_441", "laughs"};
}

Level15::Level15(platform::DisplayObjectContainer* container)
    : _velocity(30)
    , NAPR(1)
{
    channels.loop = true;
    buildScene(container, "lvl15");
    // The scene is silent until play is pressed: the video brings its own music.
    Zvuki::STOP_MUSIC();
}

AllLevels::Zones Level15::zones()
{
    return {
        {"z_butplay", &Level15::clickPlay, START},
        {"z_her", &Level15::clickHER},
        {SCENE, &Level15::moving, Zone::On::Move},
        {SCENE, &Level15::upping, Zone::On::Release},
        {"z_slon1", &Level15::click1},
        {"z_slon2", &Level15::click2},
    };
}

void Level15::clickPlay(MouseEvent&)
{
    disarm("z_butplay");
    sprite().gotoAndStop(kSceneShowsVideo);
    Zvuki::CHANGE_FON_MUSIC(music::s15_fon);
    Zvuki::GAME_DOP_CH(loop::s15_fonvoice);
    otchet = kVideo;
    showVideoSecond();
    arm("z_her");
    arm(SCENE);
    _startX = sprite()("her").x;
    arm("z_slon1");
    arm("z_slon2");
    hintStep(1);
}

void Level15::clickHER(MouseEvent& e)
{
    _snos = e.stageX - sprite()("her").x;
    _move = true;
}

// The presenter follows the finger sideways only; past 300 px either way she is swiped out for good.
void Level15::moving(MouseEvent& e)
{
    if (!_move) return;
    auto& her = sprite()("her");
    her.x = e.stageX - _snos;
    if (her.x > _startX + 300 || her.x < _startX - 300) {
        NAPR = her.x > _startX + 300 ? 1 : -1;
        disarm(SCENE);
        disarm("z_her");
        SOST = 1;
        hintStep(2);
        r1 = kSlideStart;
        Zvuki::PLAY_PROMO(promo::s15_swipe);
        Zvuki::STOP_GAME_DOP_CH();
    }
}

// A short press puts her back and toggles her between talking (voice loop on) and silent.
void Level15::upping(MouseEvent&)
{
    if (!_move) return;
    _move = false;
    auto& her = sprite()("her");
    her.x = _startX;
    if (her.currentFrame() == her.frameOf(kPresenterTalks)) {
        her.gotoAndStop(kPresenterSilent);
        Zvuki::STOP_GAME_DOP_CH();
    } else {
        her.gotoAndStop(kPresenterTalks);
        Zvuki::GAME_DOP_CH(loop::s15_fonvoice);
    }
}

void Level15::click1(MouseEvent&)
{
    if (SOST == 0) {
        sprite()("slon1").gotoAndPlay(kElephant1Hops);
        Zvuki::PLAY_PROMO(promo::s15_slonjump);
        return;
    }
    SOST = SOST + 1;
    sprite()("slon1").gotoAndPlay(kElephant1Trumpets);
    Zvuki::PLAY_PROMO(promo::s15_slon1);
    if (SOST == 2) {
        disarm("z_slon1");
        hintStep(3);
    } else {
        WINNING();
        closeHints();
    }
}

// As click1, except that a first counted tap here leaves the hint on the swipe's step.
void Level15::click2(MouseEvent&)
{
    if (SOST == 0) {
        sprite()("slon2").gotoAndPlay(kElephant2Hops);
        Zvuki::PLAY_PROMO(promo::s15_slonjump2);
        return;
    }
    SOST = SOST + 1;
    sprite()("slon2").gotoAndPlay(kElephant2Trumpets);
    Zvuki::PLAY_PROMO(promo::s15_slon2);
    if (SOST == 2) {
        disarm("z_slon2");
    } else {
        WINNING();
        closeHints();
    }
}

void Level15::WINNING()
{
    otchet = kWinning;
}

AllLevels::Checkpoints Level15::checkpoints()
{
    Checkpoints table;
    // The video clock ticks once a second while the video runs; its last tick comes before the video's end.
    addRun(table, {.first = kVideo + kSecond, .last = kVideoEnds, .step = kSecond}, [this](int) { showVideoSecond(); });
    table.insert(table.end(), {
        {kVideoEnds, [this] {
             startClosing(kVideoOver);
             // The end picture for the elephants counted so far (SOST) is frame 2 * SOST + 1.
             sprite().gotoAndStop(2 * SOST + 1);
             if (SOST == 0) sprite()("her").visible = false;
             Zvuki::STOP_GAME_DOP_CH();
             Zvuki::STOP_MUSIC();
         }},
        {kWinning + 100, [this] {
             sprite()("pers_final").gotoAndPlay(kWatcherLaughs);
             Zvuki::PLAY_PROMO(promo::s15_hersmeh);
         }},
        {kWinning + 170, [this] { endWith(AllEvents::WIN); }},
        {kVideoOver + 40, [this] { endWith(AllEvents::LOOSE); }},
    });
    return table;
}

// The timeline's frame s + 1 marks second s, which its clock shows in two digits.
void Level15::showVideoSecond()
{
    if (otchet == kVideo + 12 * kSecond) Zvuki::PLAY_PROMO(promo::s15_mee);
    const int second = otchet / kSecond - 1;
    sprite()("timeline").gotoAndStop(second + 1);
    sprite()("timeline").textField("time").text = (second < 10 ? "0" : "") + std::to_string(second);
}

// The presenter's slide once swiped: 50 steps towards the swipe's side, one a frame.
AllLevels::Counters Level15::counters()
{
    return {
        {.counter = &r1, .endsAt = kSlideEnd, .eachStep = [this] {
             auto& her = sprite()("her");
             her.x = her.x + _velocity * NAPR;
         }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl15", {1, 2, 3}},
    {"timeline_445", platform::StopFrames::every()},
    {"hint_all15_449", platform::StopFrames::every()},
    {"pers_436", {1, 2}},
    {"slon_1_428", {1, 11, 80}},
    {"slon_2_432", {1, 11, 81}},
    {"pers_smeh_m_441", {1, 9}},
    {"pers_smeh_442", {50}},
    {"fadeoutzoo_447", {13}},
    {"fadeoutzoo2_448", {12}},
});

GNORP_LEVEL_CLASS(Level15, 15);
