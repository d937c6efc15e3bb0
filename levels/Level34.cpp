#include "levels/Level34.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

namespace {
// The scene frame the hold has built up to; the release counts only here.
constexpr int kFullFrame = 50;
// One scene frame every this many frames of the hold.
constexpr int kHoldPace = 6;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kHoldStart = 100;
constexpr int kReleasedOverListener = 1000;
constexpr int kListenerTapped = 2500;
constexpr int kRewindStart = 3000;
constexpr int kRewindEnd = 3099;
constexpr int kGivesUp = 3500;
constexpr int kSongLoop = loop::s34_song;
}

Level34::Level34(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl34");
}

AllLevels::Zones Level34::zones()
{
    return {
        {"z_vundo", &Level34::clickVundo, START | AT_REST},
        {SCENE, &Level34::upping, Zone::On::Release, START},
        {"z_humo", &Level34::clickHumo},
    };
}

platform::MovieClip& Level34::vundo_m() const
{
    return sprite()("vundo")("vundo_m");
}

void Level34::clickVundo(MouseEvent&)
{
    _boo = true;
    otchet = kHoldStart;
    vundo_m().gotoAndStop(2);
    Zvuki::GAME_DOP_CH(kSongLoop);
}

// Any release ends the hold, whatever the counter says; only a release over the listener once the scene
// stands complete succeeds.
void Level34::upping(MouseEvent& e)
{
    if (!_boo) return;
    _boo = false;
    vundo_m().gotoAndStop(1);
    Zvuki::STOP_GAME_DOP_CH();
    if (sprite().currentFrame() == kFullFrame && sceneChild("z_humo").hitTestPoint(e.stageX, e.stageY, false)) {
        DEL_LIS();
        sprite().gotoAndPlay(51);
        Zvuki::PLAY_PROMO(promo::s34_vzh1);
        otchet = kReleasedOverListener;
        hintStep(2);
        return;
    }
    SOST = SOST + 1;
    otchet = kRewindStart;
    if (SOST == 3) {
        closeHints();
    } else {
        hintStep(0);
    }
}

void Level34::clickHumo(MouseEvent&)
{
    disarm("z_humo");
    sprite().gotoAndPlay(65);
    Zvuki::PLAY_PROMO(promo::s34_vzh2);
    otchet = kListenerTapped;
    closeHints();
}

void Level34::holdStep()
{
    sprite().gotoAndStop((otchet - kHoldStart) / kHoldPace);
}

// One frame back per frame; the frame after the scene is back at its start decides between another try and
// the losing outro.
void Level34::rewindStep()
{
    if (sprite().currentFrame() >= 2) {
        sprite().gotoAndStop(sprite().currentFrame() - 1);
        return;
    }
    if (SOST < 3) {
        otchet = 0;
        return;
    }
    DEL_LIS();
    vundo_m().gotoAndStop(5);
    Zvuki::PLAY_PROMO(promo::s34_vzdoh);
    otchet = kGivesUp;
}

AllLevels::Checkpoints Level34::checkpoints()
{
    Checkpoints table{
        {kHoldStart + 300, [this] {
             otchet = 0;
             sprite().gotoAndStop(kFullFrame);
             Zvuki::PLAY_PROMO(promo::s34_humansmeh);
             HINTS_FUNCITON(1, 1, SHOW_STEP);
         }},
        {kReleasedOverListener + 20, [this] {
             otchet = 0;
             arm("z_humo");
         }},
        {kListenerTapped + 25, [this] { sprite().gotoAndPlay(79); }},
        {kListenerTapped + 65, [this] {
             vundo_m().gotoAndStop(3);
             Zvuki::PLAY_PROMO(promo::s34_smeh);
         }},
        {kListenerTapped + 135, [this] {
             vundo_m().gotoAndStop(2);
             Zvuki::GAME_DOP_CH(kSongLoop);
         }},
        {kListenerTapped + 285, [this] { endWith(AllEvents::WIN); }},
        {kGivesUp + 50, [this] { endWith(AllEvents::LOOSE); }},
    };
    // The hold shows scene frame 2 after two paces, up to frame 49 just before it completes.
    addRun(table, {.first = kHoldStart + 2 * kHoldPace, .last = kHoldStart + 299, .step = kHoldPace},
           [this](int) { holdStep(); });
    addRun(table, {.first = kRewindStart + 1, .last = kRewindEnd}, [this](int) { rewindStep(); });
    return table;
}

GNORP_STOP_SYMBOLS({
    {"lvl34", platform::StopFrames::range(1, 50, {64, 78, 104})},
    {"astronaut_880", platform::StopFrames::range(1, 5)},
    {"vundo_smeh_mm_887", {50}},
    {"hint_all34_889", platform::StopFrames::every()},
    {"smeh_humon_m_891", {50}},
});

GNORP_LEVEL_CLASS(Level34, 34);
