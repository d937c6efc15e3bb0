#include "levels/Level27.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level27::Level27(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl27");
    KEYS_START(7);
}

AllLevels::Zones Level27::zones()
{
    return {
        {"z_otvertka", &Level27::clickOtvertka, START | AT_REST},
        {"z_uho", &Level27::clickUho, AT_REST},
        {"z_shurup", &Level27::clickShurup, AT_REST},
        {"z_mic", &Level27::clickMic, START | AT_REST},
        {"z_face", &Level27::clickFace, START | AT_REST},
    };
}

platform::MovieClip& Level27::tibboface() const
{
    return sprite()("tibbo")("tibboface");
}

// Taking the screwdriver starts no sequence: the ear and the screw simply become choices.
void Level27::clickOtvertka(MouseEvent&)
{
    hintStep(1);
    sprite()("otvertka").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s27_otvertka);
    disarm("z_otvertka");
    arm("z_uho");
    arm("z_shurup");
}

void Level27::clickUho(MouseEvent&)
{
    DEL_LIS();
    SOST = 1;
    sprite()("otvertka").gotoAndPlay(11);
    Zvuki::PLAY_PROMO(promo::s27_uho);
    otchet = 100;
    hintStep(2);
}

// The wrong choice: r1 remembers the turned screw, which makes the microphone's next tap break it.
void Level27::clickShurup(MouseEvent&)
{
    r1 = 1;
    sprite()("otvertka").gotoAndPlay(31);
    Zvuki::PLAY_PROMO(promo::s27_shurup);
    startClosing(500);
}

void Level27::clickMic(MouseEvent&)
{
    if (r1 != 0) {
        startClosing(1500);
        sprite()("micro").gotoAndPlay(141);
        Zvuki::PLAY_PROMO(promo::s27_microfail);
    } else {
        tibboface().gotoAndStop(3);
        Zvuki::PLAY_PROMO(promo::s27_tibbo1);
        otchet = 1000;
    }
}

// Before the ear the face only laughs; after it, the first tap opens the head and the second wins.
void Level27::clickFace(MouseEvent&)
{
    switch (SOST) {
    case 0:
        tibboface().gotoAndStop(2);
        Zvuki::PLAY_PROMO(promo::s27_tibbosmeh);
        otchet = 1025;
        break;
    case 1:
        SOST = 2;
        DEL_LIS();
        sprite().gotoAndPlay(2);
        Zvuki::GAME_DOP_CH(loop::s27_sleep);
        otchet = 2000;
        Zvuki::PLAY_PROMO(promo::s27_open);
        hintStep(2);
        break;
    case 2:
        disarm("z_face");
        Zvuki::STOP_GAME_DOP_CH();
        sprite().gotoAndPlay(16);
        Zvuki::PLAY_PROMO(promo::s27_tibbo2);
        otchet = 2500;
        closeHints();
        break;
    }
}

AllLevels::Checkpoints Level27::checkpoints()
{
    return {
        {119, [this] { sprite()("uho").gotoAndPlay(2); }},
        {189, [this] {
             arm("z_mic");
             arm("z_face");
             otchet = 0;
         }},
        {519, [this] { sprite()("micro").gotoAndPlay(2); }},
        {654, [this] {
             arm("z_mic");
             otchet = 0;
         }},
        {1050, [this] {
             otchet = 0;
             tibboface().gotoAndStop(1);
         }},
        {1520, [this] { tibboface().gotoAndStop(4); }},
        {1600, [this] { endWith(AllEvents::LOOSE); }},
        {2015, [this] {
             otchet = 0;
             arm("z_face");
         }},
        {2570, [this] {
             sprite().gotoAndStop(66);
             Zvuki::PLAY_PROMO(promo::s27_gnorpsmeh);
         }},
        {2640, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl27", {1, 15, 65, 66}},
    {"tibbo_lico_708", platform::StopFrames::every()},
    {"duck8_found_714", {1, 75}},
    {"otvert_m_715", {1, 10, 30, 50}},
    {"shurup_uho_717", {1, 71}},
    {"microphone_719", {1, 140, 153}},
    {"hint_all27_721", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level27, 27);
