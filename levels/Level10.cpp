/*
 * Runs the level as a chain of taps timed by one frame counter, otchet. A tap handler moves clips,
 * plays a sound and sets otchet to the start of its sequence; the rows of checkpoints() then fire
 * at their counts, and the last row of a sequence either brings the counter back to 0 or ends the
 * level. Rows also arm the second stick tap and both phones, so those steps keep their order. SOST
 * becomes 1 at the second phone and unlocks the box, whose taps are counted in _b and spaced by a
 * separate counter, r1.
 */
#include "levels/Level10.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <array>

using platform::Event;
using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kSocket = 100;
constexpr int kStick = 200;
constexpr int kStickAgain = 400;
constexpr int kPhone = 600;
constexpr int kSecondPhone = 800;
// clickBOX reads any count above this as the camera's outro, so the ordinary sequences have to
// stay below it; the highest row among them is 800 + 25 = 825. The outro itself ends at 1500 + 270
// = 1770, clear of kBoxWon.
constexpr int kCamera = 1500;
constexpr int kBoxWon = 2500;
// The box's cool-down counts in r1 from a step of the box.
constexpr int kBoxCoolDown = 100;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kStickFliesUp{"lvl10", "stick_flies_up"};
const platform::FrameName kPhonePopsUp{"lvl10", "phone_pops_up"};
const platform::FrameName kSocketQuiet{"rozetka_all_298", "quiet"};
const platform::FrameName kSocketCrackles{"rozetka_all_298", "crackles"};
const platform::FrameName kHerFaceLaughs{"head_her_smeh_296", "laughs"};
const platform::FrameName kHerCaughtOnCamera{"pers_294", "caught_on_camera"};
const platform::FrameName kHerLaughsAtStick{"pers_294", "laughs_at_the_stick"};
const platform::FrameName kHerLaughsAtStickAgain{"pers_294", "laughs_at_the_stick_again"};
const platform::FrameName kHerLaughsAtPhone{"pers_294", "laughs_at_the_phone"};
const platform::FrameName kHerStartled{"pers_294", "startled"};
const platform::FrameName kHerLaughsAtBox{"pers_294", "laughs_at_the_box"};
const platform::FrameName kWallCameraWakes{"camera_all_299", "wakes"};
const platform::FrameName kWallCameraOneLamp{"camera_all_299", "one_lamp"};
const platform::FrameName kWallCameraTwoLamps{"camera_all_299", "two_lamps"};
const platform::FrameName kWallCameraThreeLamps{"camera_all_299", "three_lamps"};
const platform::FrameName kWallCameraFlashes{"camera_all_299", "flashes"};
const platform::FrameName kBoxJerksUp1{"box_all_301", "jerks_up_1"};
const platform::FrameName kBoxRattles1{"box_all_301", "rattles_1"};
const platform::FrameName kBoxJerksUp2{"box_all_301", "jerks_up_2"};
const platform::FrameName kBoxRattles2{"box_all_301", "rattles_2"};
const platform::FrameName kBoxJerksUp3{"box_all_301", "jerks_up_3"};
const platform::FrameName kBoxRattles3{"box_all_301", "rattles_3"};
const platform::FrameName kBoxJerksUp4{"box_all_301", "jerks_up_4"};
const platform::FrameName kBoxRattles4{"box_all_301", "rattles_4"};
const platform::FrameName kBoxJerksUp5{"box_all_301", "jerks_up_5"};
const platform::FrameName kBoxPopsOpen{"box_all_301", "pops_open"};
// The box's frame for accepted tap n (1-9): an odd tap jerks the lid up a step, an even one rattles the box
// first; index 0 is not used. The tenth tap pops it open.
const std::array<const platform::FrameName*, 10> kBoxTapFrames{
    nullptr, &kBoxJerksUp1, &kBoxRattles1, &kBoxJerksUp2, &kBoxRattles2,
    &kBoxJerksUp3, &kBoxRattles3, &kBoxJerksUp4, &kBoxRattles4, &kBoxJerksUp5,
};
}

Level10::Level10(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl10");
    // No zone of this level carries START, so the four that are live from the beginning are armed
    // by hand. The other three wait for the row that finishes the step before them.
    arm("z_rozetka");
    arm("z_palka");
    arm("z_camera");
    arm("box");
    KEYS_START(2);
}

AllLevels::Zones Level10::zones()
{
    // The box is the one zone without AT_REST: it has to take taps while the camera's outro is
    // counting, so clickBOX checks the counters itself.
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
    // The socket has no flag of its own: the frame its clip stands on is the state, and it must be
    // read before the clip is moved.
    const bool quiet = rozetka.currentFrame() == rozetka.frameOf(kSocketQuiet);
    rozetka.gotoAndStop(quiet ? kSocketCrackles : kSocketQuiet);
}

void Level10::clickPalka(MouseEvent&)
{
    sprite().gotoAndPlay(kStickFliesUp);
    Zvuki::PLAY_PROMO(promo::s10_palkafly);
    otchet = kStick;
    disarm("z_palka");
    hintStep(1);
}

void Level10::clickPalka2(MouseEvent&)
{
    disarm("z_palka2");
    sprite()("her").gotoAndStop(kHerLaughsAtStickAgain);
    sprite()("her")("face").gotoAndPlay(kHerFaceLaughs);
    Zvuki::PLAY_PROMO(promo::s10_hersmeh);
    Zvuki::PLAY_PROMO(promo::s10_palka2);
    otchet = kStickAgain;
    hintStep(2);
}

void Level10::clickPhone(MouseEvent&)
{
    disarm("z_phone");
    sprite().gotoAndPlay(kPhonePopsUp);
    Zvuki::PLAY_PROMO(promo::s10_palka1);
    otchet = kPhone;
    hintStep(3);
}

void Level10::clickPhone2(MouseEvent&)
{
    disarm("z_phone2");
    disarm("z_camera");
    sprite()("her").gotoAndStop(kHerStartled);
    Zvuki::PLAY_PROMO(promo::s10_pik);
    otchet = kSecondPhone;
    // This does not let a box tap in at once. otchet stands at 800, neither 0 nor above kCamera,
    // so the first tap counts only after the rest 25 frames later.
    SOST = 1;
    hintStep(4);
}

// The box stays live through the camera's outro: it may still be stepped, but the level is lost all the same.
void Level10::clickCamera(MouseEvent&)
{
    // The camera can be tapped at several stages of the chain, so all six zones are named here
    // even though some may not be armed at that moment.
    for (auto path : {"z_palka", "z_rozetka", "z_palka2", "z_phone", "z_phone2", "z_camera"}) disarm(path);
    sprite()("camera").gotoAndPlay(kWallCameraWakes);
    Zvuki::PLAY_PROMO(promo::s10_camstart);
    otchet = kCamera;
    closeHints();
}

// One accepted tap per cool-down, while the box is open and idle or while the camera's outro runs.
void Level10::clickBOX(MouseEvent&)
{
    // A tap is dropped while r1 is counting. Otherwise it needs either a count above 1500, or a
    // resting counter with the second phone already used. A socket tap therefore also holds the
    // box back, since it puts otchet at 100 until the rest at 110.
    if (r1 != 0 || !(otchet > kCamera || (otchet == 0 && SOST == 1))) return;
    if (SOST == 1) {
        // _b still holds the taps before this one: 8 means this is the ninth, and 9 means the
        // tenth, which closes the hints.
        if (_b <= 8) {
            hintStep(4);
        } else {
            closeHints();
        }
    }
    _b = _b + 1;
    const int n = _b;
    auto& box = sprite()("box");
    // Tap 10 is even but not below 10, so it passes both branches, and index 10, one past the end
    // of the array, is never read.
    if (n % 2 == 1) {
        box.gotoAndStop(*kBoxTapFrames[n]);
        Zvuki::PLAY_PROMO(promo::s10_open1);
    } else if (n < 10) {
        box.gotoAndPlay(*kBoxTapFrames[n]);
        Zvuki::PLAY_PROMO(promo::s10_open2);
    }
    if (n < 10) {
        // Only r1 is started and otchet is left alone, so stepping the box does not disturb the
        // camera's outro.
        r1 = kBoxCoolDown;
    } else {
        // The zones must go before the win sequence starts. r1 stays 0 here and 2500 is above
        // kCamera, so an eleventh tap would pass the check at the top and index the array out of
        // range.
        DEL_LIS();
        box.gotoAndPlay(kBoxPopsOpen);
        Zvuki::PLAY_PROMO(promo::s10_kakasmeh);
        otchet = kBoxWon;
    }
}

AllLevels::Checkpoints Level10::checkpoints()
{
    return {
        restAt(kSocket + 10),
        {kStick + 11, [this] {
             sprite()("her").gotoAndStop(kHerLaughsAtStick);
             sprite()("her")("face").gotoAndPlay(kHerFaceLaughs);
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
             sprite()("her").gotoAndStop(kHerLaughsAtPhone);
             sprite()("her")("face").gotoAndPlay(kHerFaceLaughs);
             Zvuki::PLAY_PROMO(promo::s10_hersmeh);
         }},
        {kPhone + 25, [this] {
             otchet = 0;
             arm("z_phone2");
         }},
        restAt(kSecondPhone + 25),
        {kCamera + 50, [this] {
             sprite()("camera").gotoAndStop(kWallCameraOneLamp);
             Zvuki::PLAY_PROMO(promo::s10_pik);
         }},
        {kCamera + 100, [this] {
             sprite()("camera").gotoAndStop(kWallCameraTwoLamps);
             Zvuki::PLAY_PROMO(promo::s10_pik);
         }},
        {kCamera + 150, [this] {
             sprite()("camera").gotoAndStop(kWallCameraThreeLamps);
             Zvuki::PLAY_PROMO(promo::s10_endpik);
         }},
        {kCamera + 200, [this] {
             sprite()("camera").gotoAndPlay(kWallCameraFlashes);
             // The box has been open to taps since count 1501. With 30 frames between taps about
             // seven fit in before this row, so the tenth cannot be reached and turn the loss into
             // a win.
             disarm("box");
         }},
        {kCamera + 230, [this] { sprite()("her").gotoAndStop(kHerCaughtOnCamera); }},
        {kCamera + 270, [this] { endWith(AllEvents::LOOSE); }},
        {kBoxWon + 30, [this] { sprite()("her").gotoAndStop(kHerLaughsAtBox); }},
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
