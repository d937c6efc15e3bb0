#include "levels/Level22.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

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
    sprite().gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s22_vessa);
    if (r1 <= 2) {
        otchet = 100;
    } else {
        startClosing(300);
    }
}

// SOST counts the taps on the meteor; the third one brings it down.
void Level22::clickMereor(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST <= 2) {
        sprite()("meteor").gotoAndStop(SOST + 1);
        Zvuki::PLAY_PROMO(promo::s22_metzoom);
        otchet = 600;
        hintStep(0);
    } else {
        startClosing(1000);
        sprite()("meteor").gotoAndPlay(4);
        Zvuki::PLAY_PROMO(promo::s22_meteor);
    }
}

AllLevels::Checkpoints Level22::checkpoints()
{
    // The background moves on a frame with every tap on the singer, in her pause and in the fail outro alike.
    const auto darken = [this] { sprite()("fon1").gotoAndStop(r1 + 1); };
    return {
        {125, darken},
        {145, [this] {
             vessa_m().gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s22_vessasmeh);
         }},
        {195, [this] {
             otchet = 0;
             vessa_m().gotoAndStop(1);
         }},
        {325, darken},
        {345, [this] {
             vessa_m().gotoAndStop(3);
             Zvuki::PLAY_PROMO(promo::s22_vessasad);
         }},
        {395, [this] { endWith(AllEvents::LOOSE); }},
        restAt(612),
        {1050, [this] {
             vessa_m().gotoAndStop(4);
             sprite().gotoAndPlay(51);
         }},
        {1250, [this] { endWith(AllEvents::WIN); }},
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
