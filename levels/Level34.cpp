#include "levels/Level34.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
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

// The frames the rules send the scene's clips to, by the names the scene gives them. The hold builds the
// scene up frame by frame to kSongBuiltUp, and a release counts only there.
const platform::FrameName kSongBuiltUp{"lvl34", "built_up"};
const platform::FrameName kSongFliesIn{"lvl34", "song_flies_in"};
const platform::FrameName kListenerSwept{"lvl34", "swept_off_feet"};
const platform::FrameName kListenerLaughsAloft{"lvl34", "laughs_in_the_air"};
const platform::FrameName kSingerRests{"astronaut_880", "rest"};
const platform::FrameName kSingerSings{"astronaut_880", "sings"};
const platform::FrameName kSingerLaughs{"astronaut_880", "laughs"};
const platform::FrameName kSingerSighs{"astronaut_880", "sighs"};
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
    vundo_m().gotoAndStop(kSingerSings);
    Zvuki::GAME_DOP_CH(kSongLoop);
}

// Any release ends the hold, whatever the counter says; only a release over the listener once the scene
// stands complete succeeds.
void Level34::upping(MouseEvent& e)
{
    if (!_boo) return;
    _boo = false;
    vundo_m().gotoAndStop(kSingerRests);
    Zvuki::STOP_GAME_DOP_CH();
    const bool builtUp = sprite().currentFrame() == sprite().frameOf(kSongBuiltUp);
    if (builtUp && sceneChild("z_humo").hitTestPoint(e.stageX, e.stageY, false)) {
        DEL_LIS();
        sprite().gotoAndPlay(kSongFliesIn);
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
    sprite().gotoAndPlay(kListenerSwept);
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
    vundo_m().gotoAndStop(kSingerSighs);
    Zvuki::PLAY_PROMO(promo::s34_vzdoh);
    otchet = kGivesUp;
}

AllLevels::Checkpoints Level34::checkpoints()
{
    Checkpoints table{
        {kHoldStart + 300, [this] {
             otchet = 0;
             sprite().gotoAndStop(kSongBuiltUp);
             Zvuki::PLAY_PROMO(promo::s34_humansmeh);
             HINTS_FUNCITON(1, 1, SHOW_STEP);
         }},
        {kReleasedOverListener + 20, [this] {
             otchet = 0;
             arm("z_humo");
         }},
        {kListenerTapped + 25, [this] { sprite().gotoAndPlay(kListenerLaughsAloft); }},
        {kListenerTapped + 65, [this] {
             vundo_m().gotoAndStop(kSingerLaughs);
             Zvuki::PLAY_PROMO(promo::s34_smeh);
         }},
        {kListenerTapped + 135, [this] {
             vundo_m().gotoAndStop(kSingerSings);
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
