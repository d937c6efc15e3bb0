#include "levels/Level22.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kSingerSong = 100;
constexpr int kSingerFails = 300;
constexpr int kMeteorNears = 600;
constexpr int kMeteorStrikes = 1000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSongNotesRise{"lvl22", "song"};
const platform::FrameName kMeteorSparkles{"lvl22", "sparkles"};
const platform::FrameName kBallSingerSings{"vessa_on_ball_586", "sings"};
const platform::FrameName kBallSingerLaughs{"vessa_on_ball_586", "laughs"};
const platform::FrameName kBallSingerCries{"vessa_on_ball_586", "cries"};
const platform::FrameName kBallSingerStartles{"vessa_on_ball_586", "starts_at_meteor"};
const platform::FrameName kMeteorFalls{"meteor_all_584", "falls"};
}

Level22::Level22(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl22");
    platform::trace("111");
    platform::trace("222");
    platform::trace("333");
}

AllLevels::Zones Level22::zones()
{
    return {
        {"z_vessa", &Level22::clickVessa, START | AT_REST},
        {"z_meteor", &Level22::clickMereor, START | AT_REST},
    };
}

platform::MovieClip& Level22::vessa_m() const
{
    return sprite()("vessa")("vessa_m");
}

// r1 counts the taps on the singer; the third one is the fail.
void Level22::clickVessa(MouseEvent&)
{
    r1 = r1 + 1;
    sprite().gotoAndPlay(kSongNotesRise);
    Zvuki::PLAY_PROMO(promo::s22_vessa);
    if (r1 <= 2) {
        otchet = kSingerSong;
    } else {
        startClosing(kSingerFails);
    }
}

// SOST counts the taps on the meteor; the third one brings it down.
void Level22::clickMereor(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST <= 2) {
        // The meteor comes nearer a frame a tap.
        sprite()("meteor").gotoAndStop(SOST + 1);
        Zvuki::PLAY_PROMO(promo::s22_metzoom);
        otchet = kMeteorNears;
        hintStep(0);
    } else {
        startClosing(kMeteorStrikes);
        sprite()("meteor").gotoAndPlay(kMeteorFalls);
        Zvuki::PLAY_PROMO(promo::s22_meteor);
    }
}

AllLevels::Checkpoints Level22::checkpoints()
{
    // The background moves on a frame with every tap on the singer, in her pause and in the fail outro alike.
    const auto darken = [this] { sprite()("fon1").gotoAndStop(r1 + 1); };
    return {
        {kSingerSong + 25, darken},
        {kSingerSong + 45, [this] {
             vessa_m().gotoAndStop(kBallSingerLaughs);
             Zvuki::PLAY_PROMO(promo::s22_vessasmeh);
         }},
        {kSingerSong + 95, [this] {
             otchet = 0;
             vessa_m().gotoAndStop(kBallSingerSings);
         }},
        {kSingerFails + 25, darken},
        {kSingerFails + 45, [this] {
             vessa_m().gotoAndStop(kBallSingerCries);
             Zvuki::PLAY_PROMO(promo::s22_vessasad);
         }},
        {kSingerFails + 95, [this] { endWith(AllEvents::LOOSE); }},
        restAt(kMeteorNears + 12),
        {kMeteorStrikes + 50, [this] {
             vessa_m().gotoAndStop(kBallSingerStartles);
             sprite().gotoAndPlay(kMeteorSparkles);
         }},
        {kMeteorStrikes + 250, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl22", {1, 50, 75}},
    {"fon_basic_581", {1, 2, 3, 4}},
    {"meteor_all_584", {1, 2, 3, 56}},
    {"vessa_on_ball_586", {1, 2, 3, 4}},
    {"hint_all22_590", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level22, 22);
