#include "levels/Level10.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

Level10::Level10(platform::DisplayObjectContainer* container)
    : _arr{0, 2, 3, 27, 28, 52, 53, 77, 78, 102, 103}
{
    buildScene(container, "lvl10");
    arm("z_rozetka");
    arm("z_palka");
    arm("z_camera");
    arm("box");
    KEYS_START(2);
}

AllLevels::Zones Level10::zones()
{
    return {
        {"z_palka", &Level10::clickPalka, AT_REST},
        {"z_rozetka", &Level10::clickRozetka, AT_REST},
        {"z_palka2", &Level10::clickPalka2, AT_REST},
        {"z_phone", &Level10::clickPhone, AT_REST},
        {"z_phone2", &Level10::clickPhone2, AT_REST},
        {"z_camera", &Level10::clickCamera, AT_REST},
        {"box", &Level10::clickBOX},
    };
}

void Level10::clickRozetka(MouseEvent&)
{
    otchet = 100;
    Zvuki::PLAY_PROMO(promo::s10_rozetka);
    auto& rozetka = sprite()("rozetka");
    rozetka.gotoAndStop(rozetka.currentFrame() == 1 ? 2 : 1);
}

void Level10::clickPalka(MouseEvent&)
{
    sprite().gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s10_palkafly);
    otchet = 200;
    disarm("z_palka");
    hintStep(1);
}

void Level10::clickPalka2(MouseEvent&)
{
    disarm("z_palka2");
    sprite()("her").gotoAndStop(4);
    sprite()("her")("face").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s10_hersmeh);
    Zvuki::PLAY_PROMO(promo::s10_palka2);
    otchet = 400;
    hintStep(2);
}

void Level10::clickPhone(MouseEvent&)
{
    disarm("z_phone");
    sprite().gotoAndPlay(14);
    Zvuki::PLAY_PROMO(promo::s10_palka1);
    otchet = 600;
    hintStep(3);
}

void Level10::clickPhone2(MouseEvent&)
{
    disarm("z_phone2");
    disarm("z_camera");
    sprite()("her").gotoAndStop(6);
    Zvuki::PLAY_PROMO(promo::s10_pik);
    otchet = 800;
    SOST = 1;
    hintStep(4);
}

// The box stays live through the camera's outro: it may still be stepped, but the level is lost all the same.
void Level10::clickCamera(MouseEvent&)
{
    for (auto path : {"z_palka", "z_rozetka", "z_palka2", "z_phone", "z_phone2", "z_camera"}) disarm(path);
    sprite()("camera").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s10_camstart);
    otchet = 1500;
    closeHints();
}

// One accepted tap per cool-down, while the box is open and idle or while the camera's outro runs.
void Level10::clickBOX(MouseEvent&)
{
    if (r1 != 0 || !(otchet > 1500 || (otchet == 0 && SOST == 1))) return;
    if (SOST == 1) {
        if (_b <= 8) {
            hintStep(4);
        } else {
            closeHints();
        }
    }
    _b = _b + 1;
    const int n = _b;
    auto& box = sprite()("box");
    if (n % 2 == 1) {
        box.gotoAndStop(_arr[n]);
        Zvuki::PLAY_PROMO(promo::s10_open1);
    } else if (n < 10) {
        box.gotoAndPlay(_arr[n]);
        Zvuki::PLAY_PROMO(promo::s10_open2);
    }
    if (n < 10) {
        r1 = 100;
    } else {
        DEL_LIS();
        box.gotoAndPlay(_arr[10]);
        Zvuki::PLAY_PROMO(promo::s10_kakasmeh);
        otchet = 2500;
    }
}

AllLevels::Checkpoints Level10::checkpoints()
{
    return {
        restAt(110),
        {211, [this] {
             sprite()("her").gotoAndStop(3);
             sprite()("her")("face").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s10_hersmeh);
         }},
        {225, [this] {
             otchet = 0;
             arm("z_palka2");
         }},
        {420, [this] {
             otchet = 0;
             arm("z_phone");
         }},
        {610, [this] {
             sprite()("her").gotoAndStop(5);
             sprite()("her")("face").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s10_hersmeh);
         }},
        {625, [this] {
             otchet = 0;
             arm("z_phone2");
         }},
        restAt(825),
        {1550, [this] {
             sprite()("camera").gotoAndStop(10);
             Zvuki::PLAY_PROMO(promo::s10_pik);
         }},
        {1600, [this] {
             sprite()("camera").gotoAndStop(11);
             Zvuki::PLAY_PROMO(promo::s10_pik);
         }},
        {1650, [this] {
             sprite()("camera").gotoAndStop(12);
             Zvuki::PLAY_PROMO(promo::s10_endpik);
         }},
        {1700, [this] {
             sprite()("camera").gotoAndPlay(13);
             disarm("box");
         }},
        {1730, [this] { sprite()("her").gotoAndStop(2); }},
        {1770, [this] { endWith(AllEvents::LOOSE); }},
        {2530, [this] { sprite()("her").gotoAndStop(7); }},
        {2610, [this] { endWith(AllEvents::WIN); }},
    };
}

// The quick-tap window closes on the 30th frame after the press.
AllLevels::Counters Level10::counters()
{
    return {
        {&r1, 130},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl10", {1, 13, 24}},
    {"box_all_301", {1, 2, 26, 27, 51, 52, 76, 77, 101, 102, 116}},
    {"camera_all_299", {1, 9, 10, 11, 12, 19}},
    {"rozetka_all_298", {1, 2}},
    {"pers_294", platform::StopFrames::every()},
    {"head_her_smeh_296", {1}},
    {"kakaha_302", {50}},
    {"hint_all10_304", platform::StopFrames::every()},
    {"duck3_found_305", {1, 75}},
});

GNORP_LEVEL_CLASS(Level10, 10);
