#include "levels/Level2.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::Event;
using platform::MouseEvent;

namespace {
// The rewind knob's travel along the panel; reaching the end brings the rewind button to life.
constexpr double kKnobStart = 40;
constexpr double kKnobEnd = 140;
// r1 runs from the press at kPressStart up to kTapLimit; a release at or below it is a tap, above it a hold.
constexpr int kPressStart = 100;
constexpr int kTapLimit = kPressStart + 14;
constexpr int kPausedMusic = music::s02_fon;
constexpr int kPlayingMusic = music::s02_mus1;
constexpr int kShowMusic = music::s02_mus2;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kDjTapped = 100;
constexpr int kMusicToggle = 500;
constexpr int kMusicGone = 1000;
constexpr int kShow = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kLeftSpeakerSilent{"kolonka_1_109", "silent"};
const platform::FrameName kLeftSpeakerPlays{"kolonka_1_109", "plays"};
const platform::FrameName kRightSpeakerSilent{"kolonka_2_111", "silent"};
const platform::FrameName kRightSpeakerPlays{"kolonka_2_111", "plays"};
const platform::FrameName kPlayButtonPaused{"k_play_pause_121", "paused"};
const platform::FrameName kPlayButtonPlaying{"k_play_pause_121", "playing"};
const platform::FrameName kDjRests{"gnorp_dj_113", "rest"};
const platform::FrameName kDjStartled{"gnorp_dj_113", "tapped"};
const platform::FrameName kDjPlays{"gnorp_dj_113", "plays"};
const platform::FrameName kDjJumpsForJoy{"gnorp_dj_113", "jumps_for_joy"};
const platform::FrameName kFoxesWait{"foxes_all_122", "waiting"};
const platform::FrameName kFoxesDance{"foxes_all_122", "dancing"};
const platform::FrameName kFoxesFinale{"foxes_all_122", "finale"};
const platform::FrameName kLeftDeckScratched{"dj_1_115", "scratched"};
const platform::FrameName kRightDeckScratched{"dj_2_116", "scratched"};
const platform::FrameName kDjMagicPuffs{"oblachko_magia2_117", "puffs"};
}

Level2::Level2(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl2");
}

AllLevels::Zones Level2::zones()
{
    return {
        {"z_dj_1", &Level2::clickDj1, START},
        {"z_dj_2", &Level2::clickDj2, START},
        {SCENE, &Level2::moving, Zone::On::Move, START},
        {SCENE, &Level2::upping, Zone::On::Release, START},
        {"z_gnorp", &Level2::clickGnorp, START | AT_REST},
        {"z_rew", &Level2::clickREW},
        {"z_play", &Level2::click2},
        {"z_play", &Level2::clickPlay, START | AT_REST},
    };
}

platform::MovieClip& Level2::btn_rew() const
{
    return sprite()("buttons_play")("btn_rew");
}

platform::MovieClip& Level2::btn_play_1() const
{
    return sprite()("buttons_play")("btn_play_1");
}

void Level2::setSpeakers(bool playing)
{
    sprite()("kolonka1").gotoAndStop(playing ? kLeftSpeakerPlays : kLeftSpeakerSilent);
    sprite()("kolonka2").gotoAndStop(playing ? kRightSpeakerPlays : kRightSpeakerSilent);
}

void Level2::showPlaying()
{
    btn_play_1().gotoAndStop(kPlayButtonPlaying);
    Zvuki::CHANGE_FON_MUSIC(kPlayingMusic);
    setSpeakers(true);
    sprite()("foxes_all").gotoAndStop(kFoxesDance);
    sprite()("gnorp").gotoAndStop(kDjPlays);
}

void Level2::showPaused()
{
    btn_play_1().gotoAndStop(kPlayButtonPaused);
    Zvuki::CHANGE_FON_MUSIC(kPausedMusic);
    setSpeakers(false);
    sprite()("foxes_all").gotoAndStop(kFoxesWait);
    sprite()("gnorp").gotoAndStop(kDjRests);
}

void Level2::clickPlay(MouseEvent& e)
{
    _moving = true;
    _snos = e.stageX - btn_rew().x;
    r1 = kPressStart;
}

void Level2::moving(MouseEvent& e)
{
    if (!_moving) return;
    auto& knob = btn_rew();
    knob.x = e.stageX - _snos;
    if (knob.x < kKnobStart) {
        knob.x = kKnobStart;
    } else if (knob.x > kKnobEnd) {
        knob.x = kKnobEnd;
        DEL_LIS();
        Zvuki::PLAY_PROMO(promo::s02_wow);
        arm("z_play", &Level2::click2);
        SOST = SOST == 1 || SOST == 3 || SOST == 5 ? 10 : 9;
        arm("z_rew");
        hintStep(1);
    }
}

// The knob snaps back at every release; only a short press toggles the music.
void Level2::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    btn_rew().x = kKnobStart;
    if (r1 <= kTapLimit) {
        SOST = SOST + 1;
        Zvuki::PLAY_PROMO(promo::s02_click);
        if (SOST == 1 || SOST == 3 || SOST == 5) {
            // Only the cursor follows the music: the Gnorp's handler itself ignores taps while it plays.
            sprite()("z_gnorp").buttonMode = false;
            showPlaying();
            otchet = kMusicToggle;
        } else if (SOST == 2 || SOST == 4) {
            sprite()("z_gnorp").buttonMode = true;
            showPaused();
            otchet = kMusicToggle;
        } else if (SOST == 6) {
            startClosing(kMusicGone);
            Zvuki::CHANGE_FON_MUSIC(kPausedMusic);
            setSpeakers(false);
            sprite()("foxes_all").gotoAndStop(kFoxesWait);
            btn_play_1().gotoAndStop(kPlayButtonPaused);
            // The music is gone for good: the Gnorp stops playing and takes it as it takes a tap, with a
            // start, and is left there to cry.
            sprite()("gnorp").gotoAndStop(kDjStartled);
        }
    }
    r1 = 0;
    _snos = 0;
}

void Level2::click2(MouseEvent&)
{
    SOST = SOST + 1;
    Zvuki::PLAY_PROMO(promo::s02_click);
    if (SOST == 10) {
        Zvuki::CHANGE_FON_MUSIC(kPlayingMusic);
        setSpeakers(true);
        sprite()("foxes_all").gotoAndStop(kFoxesDance);
        sprite()("gnorp").gotoAndStop(kDjPlays);
        btn_play_1().gotoAndStop(kPlayButtonPlaying);
        otchet = kMusicToggle;
    } else if (SOST == 20) {
        FINALKA();
        closeHints();
    } else {
        SOST = 9;
        showPaused();
        otchet = kMusicToggle;
    }
}

void Level2::clickREW(MouseEvent&)
{
    SOST = SOST + 10;
    Zvuki::PLAY_PROMO(promo::s02_click);
    if (SOST == 20) {
        FINALKA();
        closeHints();
    } else {
        hintStep(2);
        disarm("z_rew");
    }
}

void Level2::FINALKA()
{
    DEL_LIS();
    btn_play_1().gotoAndStop(kPlayButtonPlaying);
    Zvuki::CHANGE_FON_MUSIC(kShowMusic);
    setSpeakers(true);
    sprite()("gnorp")("magic").gotoAndPlay(kDjMagicPuffs);
    Zvuki::PLAY_PROMO(promo::s02_magic);
    otchet = kShow;
}

void Level2::clickGnorp(MouseEvent&)
{
    if (SOST != 0 && SOST != 2 && SOST != 4) return;
    sprite()("gnorp").gotoAndStop(kDjStartled);
    Zvuki::PLAY_PROMO(promo::s02_gnorp);
    otchet = kDjTapped;
}

// The first deck silences the Gnorp for good: his zone is not armed again by a later pause.
void Level2::clickDj1(MouseEvent&)
{
    sprite()("gnorp")("dj_1").gotoAndPlay(kLeftDeckScratched);
    Zvuki::PLAY_PROMO(promo::s02_scratch1);
    disarm("z_gnorp");
}

void Level2::clickDj2(MouseEvent&)
{
    sprite()("gnorp")("dj_2").gotoAndPlay(kRightDeckScratched);
    Zvuki::PLAY_PROMO(promo::s02_scratch2);
}

AllLevels::Checkpoints Level2::checkpoints()
{
    return {
        {kDjTapped + 25, [this] {
             otchet = 0;
             sprite()("gnorp").gotoAndStop(kDjRests);
         }},
        restAt(kMusicToggle + 10),
        {kMusicGone + 50, [this] { endWith(AllEvents::LOOSE); }},
        {kShow + 10, [this] {
             sprite()("gnorp").gotoAndStop(kDjJumpsForJoy);
             sprite()("foxes_all").gotoAndPlay(kFoxesFinale);
         }},
        {kShow + 310, [this] { endWith(AllEvents::WIN); }},
    };
}

void Level2::render1(Event& e)
{
    AllLevels::render1(e);
    if (r1 >= 1 && r1 <= kTapLimit) r1 = r1 + 1;
}

GNORP_STOP_SYMBOLS({
    {"gnorp_dj_113", {1, 2, 3, 4}},
    {"dj_1_115", {1}},
    {"dj_2_116", {1}},
    {"oblachko_magia2_117", {1, 17}},
    {"kolonka_1_109", {1, 2}},
    {"kolonka_2_111", {1, 2}},
    {"k_play_pause_121", {1, 2}},
    {"foxes_all_122", {1, 2, 18}},
    {"hint_all2_132", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level2, 2);
