#include "levels/Level9.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kRecording = 100;
// The missed laugh's counter starts a frame before its first row, so that row comes on the next frame.
constexpr int kLaughMissed = 499;
constexpr int kLaughCaught = 1000;
constexpr int kSlowMotion = 1500;
// A laugh counts in r1 from its start to kLaughOver: the long one 100 frames, the short one 25.
constexpr int kLaughOver = 200;
constexpr int kLongLaugh = kLaughOver - 100;
constexpr int kShortLaugh = kLaughOver - 25;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kFilmedGnorpLaughs{"gnorp_pered_kameroi_284", "laughs"};
const platform::FrameName kFilmedGnorpGetsHisBreath{"gnorp_pered_kameroi_284", "gets_his_breath"};
const platform::FrameName kFilmedGnorpAtTheEnd{"gnorp_pered_kameroi_284", "at_the_end"};
const platform::FrameName kCameraStops{"kamera_283", "stops"};
const platform::FrameName kCameraStarts{"kamera_283", "starts"};
const platform::FrameName kLaptopShowsTheCatch{"notebook_play_287", "shows_the_catch"};
const platform::FrameName kLaptopPlaysSlowMotion{"notebook_play_287", "plays_slow_motion"};
}

Level9::Level9(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl9");
    SOST = 1;
}

AllLevels::Zones Level9::zones()
{
    return {
        {"z_gnorp", &Level9::clickGnorp, START},
        {"z_camera", &Level9::clickCamera, START | AT_REST},
        {"z_laptop", &Level9::clickLaptop},
    };
}

// SOST cycles 1 -> 2 -> 1: the tap from 1 is the long laugh, the tap from 2 the short one, which counts only
// when it starts within the first 75 frames of a recording (the counter up to kRecording + 74).
void Level9::clickGnorp(MouseEvent&)
{
    if (r1 != 0) return;
    SOST = SOST + 1;
    if (SOST == 2) {
        hintStep(1);
        sprite()("gnorp").gotoAndStop(kFilmedGnorpLaughs);
        Zvuki::PLAY_PROMO(promo::s09_smehlong);
        r1 = kLongLaugh;
        return;
    }
    SOST = 1;
    sprite()("gnorp").gotoAndStop(kFilmedGnorpLaughs);
    Zvuki::PLAY_PROMO(promo::s09_smehshort);
    r1 = kShortLaugh;
    if (otchet >= 1 && otchet <= kRecording + 74) {
        _boo = true;
        hintStep(3);
    } else if (otchet != 0) {
        closeHints();
    } else {
        hintStep(0);
    }
}

// The camera stays armed after a recording starts; the counter test keeps it from starting a second one.
void Level9::clickCamera(MouseEvent&)
{
    if (r1 != 0) return;
    otchet = kRecording;
    sprite()("camera").gotoAndPlay(kCameraStarts);
    Zvuki::PLAY_PROMO(promo::s09_beepcam);
    if (SOST == 2) {
        HINTS_FUNCITON(2, 2, SHOW_STEP);
    } else {
        closeHints();
    }
}

void Level9::clickLaptop(MouseEvent&)
{
    disarm("z_laptop");
    sprite()("gnorp").gotoAndStop(kFilmedGnorpAtTheEnd);
    sprite()("notebook").gotoAndPlay(kLaptopPlaysSlowMotion);
    Zvuki::PLAY_PROMO(promo::s09_slowmosmeh);
    otchet = kSlowMotion;
    closeHints();
}

AllLevels::Checkpoints Level9::checkpoints()
{
    return {
        {kRecording + 100, [this] {
             sprite()("camera").gotoAndStop(kCameraStops);
             Zvuki::PLAY_PROMO(promo::s09_beepcam2);
             DEL_LIS();
             if (_boo) {
                 otchet = kLaughCaught;
             } else {
                 closeHints();
                 _endBoo = true;
                 otchet = r1 != 0 ? 0 : kLaughMissed;
             }
         }},
        {kLaughMissed + 1, [this] {
             sprite()("gnorp").gotoAndStop(kFilmedGnorpAtTheEnd);
             Zvuki::PLAY_PROMO(promo::s09_sad);
         }},
        {kLaughMissed + 51, [this] { endWith(AllEvents::LOOSE); }},
        {kLaughCaught + 20, [this] {
             sprite()("notebook").gotoAndStop(kLaptopShowsTheCatch);
             Zvuki::PLAY_PROMO(promo::s09_success);
             otchet = 0;
             arm("z_laptop");
         }},
        {kSlowMotion + 240, [this] { endWith(AllEvents::WIN); }},
    };
}

AllLevels::Counters Level9::counters()
{
    return {
        {&r1, kLaughOver, [this] {
             sprite()("gnorp").gotoAndStop(kFilmedGnorpGetsHisBreath);
             if (_endBoo) otchet = kLaughMissed;
         }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl9", {1}},
    {"kamera_283", {1, 9}},
    {"gnorp_pered_kameroi_284", platform::StopFrames::every()},
    {"notebook_play_287", {1, 2, 202}},
    {"hint_all9_290", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level9, 9);
