#include "levels/Level10.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kSocket = 100;
constexpr int kStick = 200;
constexpr int kStickAgain = 400;
constexpr int kPhone = 600;
constexpr int kSecondPhone = 800;
constexpr int kCamera = 1500;
constexpr int kBoxWon = 2500;
// The box's cool-down counts in r1 from a step of the box.
constexpr int kBoxCoolDown = 100;
}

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
    otchet = kSocket;
    Zvuki::PLAY_PROMO(promo::s10_rozetka);
    auto& rozetka = sprite()("rozetka");
    rozetka.gotoAndStop(rozetka.currentFrame() == 1 ? 2 : 1);
}

void Level10::clickPalka(MouseEvent&)
{
    sprite().gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s10_palkafly);
    otchet = kStick;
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
    otchet = kStickAgain;
    hintStep(2);
}

void Level10::clickPhone(MouseEvent&)
{
    disarm("z_phone");
    sprite().gotoAndPlay(14);
    Zvuki::PLAY_PROMO(promo::s10_palka1);
    otchet = kPhone;
    hintStep(3);
}

void Level10::clickPhone2(MouseEvent&)
{
    disarm("z_phone2");
    disarm("z_camera");
    sprite()("her").gotoAndStop(6);
    Zvuki::PLAY_PROMO(promo::s10_pik);
    otchet = kSecondPhone;
    SOST = 1;
    hintStep(4);
}

// The box stays live through the camera's outro: it may still be stepped, but the level is lost all the same.
void Level10::clickCamera(MouseEvent&)
{
    for (auto path : {"z_palka", "z_rozetka", "z_palka2", "z_phone", "z_phone2", "z_camera"}) disarm(path);
    sprite()("camera").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s10_camstart);
    otchet = kCamera;
    closeHints();
}

// One accepted tap per cool-down, while the box is open and idle or while the camera's outro runs.
void Level10::clickBOX(MouseEvent&)
{
    if (r1 != 0 || !(otchet > kCamera || (otchet == 0 && SOST == 1))) return;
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
        r1 = kBoxCoolDown;
    } else {
        DEL_LIS();
        box.gotoAndPlay(_arr[10]);
        Zvuki::PLAY_PROMO(promo::s10_kakasmeh);
        otchet = kBoxWon;
    }
}

AllLevels::Checkpoints Level10::checkpoints()
{
    return {
        restAt(kSocket + 10),
        {kStick + 11, [this] {
             sprite()("her").gotoAndStop(3);
             sprite()("her")("face").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s10_hersmeh);
         }},
        {kStick + 25, [this] {
             otchet = 0;
             arm("z_palka2");
         }},
        {kStickAgain + 20, [this] {
             otchet = 0;
             arm("z_phone");
         }},
        {kPhone + 10, [this] {
             sprite()("her").gotoAndStop(5);
             sprite()("her")("face").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s10_hersmeh);
         }},
        {kPhone + 25, [this] {
             otchet = 0;
             arm("z_phone2");
         }},
        restAt(kSecondPhone + 25),
        {kCamera + 50, [this] {
             sprite()("camera").gotoAndStop(10);
             Zvuki::PLAY_PROMO(promo::s10_pik);
         }},
        {kCamera + 100, [this] {
             sprite()("camera").gotoAndStop(11);
             Zvuki::PLAY_PROMO(promo::s10_pik);
         }},
        {kCamera + 150, [this] {
             sprite()("camera").gotoAndStop(12);
             Zvuki::PLAY_PROMO(promo::s10_endpik);
         }},
        {kCamera + 200, [this] {
             sprite()("camera").gotoAndPlay(13);
             disarm("box");
         }},
        {kCamera + 230, [this] { sprite()("her").gotoAndStop(2); }},
        {kCamera + 270, [this] { endWith(AllEvents::LOOSE); }},
        {kBoxWon + 30, [this] { sprite()("her").gotoAndStop(7); }},
        {kBoxWon + 110, [this] { endWith(AllEvents::WIN); }},
    };
}

// The quick-tap window closes on the 30th frame after the press.
AllLevels::Counters Level10::counters()
{
    return {
        {&r1, kBoxCoolDown + 30},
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
