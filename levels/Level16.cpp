/*
 * Runs a salad-making scene in which SOST is the stage and the counter otchet times each
 * animation. SOST counts the chopped vegetables from 0 to 3, becomes 4 once they are in the bowl,
 * 5 after the sneeze and 6 after the extra. Tap handlers start a sequence, and rows of
 * checkpoints() finish it by zeroing the counter and, where needed, arming what comes next.
 * Serving at 6 wins, at 4 or 5 loses.
 */
#include "levels/Level16.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kTomato = 100;
constexpr int kCucumber = 300;
constexpr int kPepper = 500;
constexpr int kIntoBowl = 1000;
constexpr int kSneeze = 1500;
constexpr int kExtra = 1700;
constexpr int kBadServe = 2000;
constexpr int kGoodServe = 2500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kCookRests{"gnorp_povar_459", "rest"};
const platform::FrameName kCookChopsTomato{"gnorp_povar_459", "chops_vegetable_1"};
const platform::FrameName kCookChopsCucumber{"gnorp_povar_459", "chops_vegetable_2"};
const platform::FrameName kCookChopsPepper{"gnorp_povar_459", "chops_vegetable_3"};
const platform::FrameName kCookTossesIntoBowl{"gnorp_povar_459", "tosses_into_the_bowl"};
const platform::FrameName kCookSneezes{"gnorp_povar_459", "sneezes"};
const platform::FrameName kCookAddsExtra{"gnorp_povar_459", "adds_the_extra"};
const platform::FrameName kCookFaceLaughs{"gnorp_rot_m_461", "laughs"};
const platform::FrameName kCookFaceCries{"gnorp_rot_m_461", "cries"};
const platform::FrameName kTomatoChopped{"vege1_463", "chopped"};
const platform::FrameName kCucumberChopped{"vege2_464", "chopped"};
const platform::FrameName kPepperChopped{"vege3_465", "chopped"};
const platform::FrameName kSaladHeapsUp{"salat_miska_458", "heaps_up"};
const platform::FrameName kChefLeansOver{"shef_full_454", "leans_over"};
const platform::FrameName kChefRejectsDish{"shef_full_454", "rejects_the_dish"};
const platform::FrameName kChefLovesDish{"shef_full_454", "loves_the_dish"};
}

Level16::Level16(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl16");
}

// The vegetables and the gnorp are live from the start through START; the bowl and the button wait
// for a row to arm them.
AllLevels::Zones Level16::zones()
{
    return {
        {"z_gnorp", &Level16::clickGnorp, START | AT_REST},
        {"z_veg1", &Level16::click1, START | AT_REST},
        {"z_veg2", &Level16::click2, START | AT_REST},
        {"z_veg3", &Level16::click3, START | AT_REST},
        {"z_miska", &Level16::clickMiska},
        {"z_but", &Level16::clickBut, AT_REST},
    };
}

// A vegetable is still to chop while its zone keeps the hand cursor.
bool Level16::stillToChop(std::string_view zone) const
{
    // No list of chopped vegetables is kept: this relies on disarm taking the cursor away, and on
    // chop being the only place that disarms these zones before the dish is served.
    return sceneChild(zone).buttonMode;
}

void Level16::chop(std::string_view zone, const platform::FrameName& gnorpFrame, int start)
{
    disarm(zone);
    sprite()("gnorp").gotoAndStop(gnorpFrame);
    // Counted at the tap, not at the end of the chop, so choppingDone already sees 3 when the last
    // vegetable's sequence ends.
    SOST += 1;
    Zvuki::PLAY_PROMO(promo::s16_rubim);
    otchet = start;
}

// Each hint points at the next vegetable still to chop in the order 1, 2, 3, then at the bowl; a vegetable
// chopped out of that order leaves the hint where it was.
void Level16::click1(MouseEvent&)
{
    chop("z_veg1", kCookChopsTomato, kTomato);
    if (stillToChop("z_veg2")) {
        hintStep(1);
    } else if (stillToChop("z_veg3")) {
        hintStep(2);
    } else {
        hintStep(3);
    }
}

void Level16::click2(MouseEvent&)
{
    chop("z_veg2", kCookChopsCucumber, kCucumber);
    // In the order 2, 1, 3 this tap leaves the hint alone, click1 then finds vegetable 3 left and
    // shows step 2, and click3 shows step 3.
    if (stillToChop("z_veg1")) return;
    if (stillToChop("z_veg3")) {
        hintStep(2);
    } else {
        hintStep(3);
    }
}

void Level16::click3(MouseEvent&)
{
    chop("z_veg3", kCookChopsPepper, kPepper);
    if (stillToChop("z_veg1") || stillToChop("z_veg2")) return;
    hintStep(3);
}

void Level16::clickGnorp(MouseEvent&)
{
    // SOST stays 3 during the toss, and up to then a tap only gets a laugh, with the counter
    // untouched.
    if (SOST <= 3) {
        sprite()("gnorp")("rot").gotoAndPlay(kCookFaceLaughs);
        Zvuki::PLAY_PROMO(promo::s16_gnorpsmeh);
        return;
    }
    sprite()("gnorp").gotoAndPlay(kCookSneezes);
    disarm("z_gnorp");
    Zvuki::PLAY_PROMO(promo::s16_sopla);
    otchet = kSneeze;
    // Step 3 serves twice: it points at the bowl again, this time for the extra.
    hintStep(3);
}

// The bowl is live only while the level is idle, so it needs no test of the counter.
void Level16::clickMiska(MouseEvent&)
{
    if (SOST == 3) {
        // The bowl has no AT_REST flag and SOST stays 3 until row 1065, so without this a second
        // tap would restart the toss.
        disarm("z_miska");
        sprite()("gnorp").gotoAndStop(kCookTossesIntoBowl);
        Zvuki::PLAY_PROMO(promo::s16_vegefly);
        otchet = kIntoBowl;
        hintStep(4);
    } else if (SOST == 5) {
        disarm("z_miska");
        sprite()("gnorp").gotoAndPlay(kCookAddsExtra);
        Zvuki::PLAY_PROMO(promo::s16_sopla2);
        otchet = kExtra;
        hintStep(5);
    }
}

void Level16::clickBut(MouseEvent&)
{
    // Only row 1750 sets 6. The button is live from stage 4, so serving before the extra is added,
    // at 4 or 5, takes the losing branch.
    if (SOST == 6) {
        Zvuki::PLAY_PROMO(promo::s16_win);
        sprite()("pellam").gotoAndPlay(kChefLovesDish);
        startClosing(kGoodServe);
    } else {
        sprite()("pellam").gotoAndPlay(kChefRejectsDish);
        Zvuki::PLAY_PROMO(promo::s16_lose);
        startClosing(kBadServe);
    }
}

AllLevels::Checkpoints Level16::checkpoints()
{
    // Shared end of all three chops. Only the last one finds SOST at 3 and opens the bowl, so the
    // toss can't start with a vegetable left.
    auto choppingDone = [this] {
        sprite()("gnorp").gotoAndStop(kCookRests);
        otchet = 0;
        if (SOST == 3) arm("z_miska");
    };
    auto gnorpLaughs = [this] {
        sprite()("gnorp")("rot").gotoAndPlay(kCookFaceLaughs);
        Zvuki::PLAY_PROMO(promo::s16_gnorpsmeh);
    };
    // Rows are not in counter order: 350 and 550 stand before 335, so a sequence has to be read by
    // its values.
    return {
        {kTomato + 35, [this] { sprite()("gnorp")("vege1").gotoAndPlay(kTomatoChopped); }},
        {kTomato + 50, choppingDone},
        {kCucumber + 50, choppingDone},
        {kPepper + 50, choppingDone},
        {kCucumber + 35, [this] { sprite()("gnorp")("vege2").gotoAndPlay(kCucumberChopped); }},
        {kPepper + 35, [this] { sprite()("gnorp")("vege3").gotoAndPlay(kPepperChopped); }},
        {kIntoBowl + 15, [this] { sprite()("salat").gotoAndPlay(kSaladHeapsUp); }},
        {kIntoBowl + 55, [this] {
             sprite()("pellam").gotoAndPlay(kChefLeansOver);
             Zvuki::PLAY_PROMO(promo::s16_ok);
         }},
        {kIntoBowl + 65, [this] {
             otchet = 0;
             SOST = 4;
             arm("z_but");
         }},
        {kSneeze + 20, [this] {
             // Stage 5 is what makes clickMiska take its second branch, so the bowl is armed
             // again.
             SOST = 5;
             otchet = 0;
             arm("z_miska");
         }},
        {kExtra + 30, gnorpLaughs},
        {kExtra + 50, [this] {
             // No zone is armed here, since the button has been live since row 1065.
             otchet = 0;
             SOST = 6;
         }},
        {kBadServe + 20, [this] { sprite()("gnorp")("rot").gotoAndStop(kCookFaceCries); }},
        {kBadServe + 60, [this] { endWith(AllEvents::LOOSE); }},
        {kGoodServe + 70, gnorpLaughs},
        {kGoodServe + 140, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl16", {1}},
    {"gnorp_povar_459", {1, 2, 3, 4, 5, 25, 40}},
    {"gnorp_rot_m_461", {1, 51, 52}},
    {"vege1_463", {1, 10}},
    {"vege2_464", {1, 10}},
    {"vege3_465", {1, 10}},
    {"salat_miska_458", {1, 26, 27}},
    {"shef_full_454", {1, 10, 27, 44}},
    {"pellam_ok_456", {60}},
    {"food_flyout_469", {37}},
    {"hint_all16_476", platform::StopFrames::every()},
});

// The 16 goes with the scene name lvl16; the level's position is a different number, 19 in the
// header.
GNORP_LEVEL_CLASS(Level16, 16);
