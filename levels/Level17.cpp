/*
 * Runs a level as a chain of timed sequences driven by taps. A handler starts a sequence by
 * setting the counter otchet to its start value, and the rows in checkpoints() act as the counter
 * reaches theirs. SOST counts the arc taps, so SOST + 1 rainbows stand once the first has risen,
 * and it decides what a tap on an arc or on her does. A sequence that does not end the level
 * brings the counter back to rest, which the AT_REST zones wait for.
 */
#include "levels/Level17.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kRain = 100;
// The starts lie far enough apart that no two sequences share a value: the rain runs from 100 to
// 300, the next arc from 500 to 575.
constexpr int kNextArc = 500;
constexpr int kLosing = 1000;
constexpr int kLaughedAt = 1500;
constexpr int kDoubleRainbow = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSkyRains{"rainbow_all_480", "rains"};
const platform::FrameName kFirstRainbowRises{"rainbow_all_480", "first_rainbow_rises"};
const platform::FrameName kSecondRainbowRises{"rainbow_all_480", "second_rainbow_rises"};
const platform::FrameName kThirdRainbowRises{"rainbow_all_480", "third_rainbow_rises"};
const platform::FrameName kFourthRainbowRises{"rainbow_all_480", "fourth_rainbow_rises"};
const platform::FrameName kSkyWatcherWonders{"pers_484", "cries_in_wonder"};
const platform::FrameName kSkyWatcherCheers{"pers_484", "cheers"};
const platform::FrameName kSkyWatcherLaughs{"pers_484", "laughs"};
// The rainbow the arc tap made at SOST 0, 1 or 2 adds.
const platform::FrameName* const kNextRainbow[] = {&kSecondRainbowRises, &kThirdRainbowRises, &kFourthRainbowRises};
}

Level17::Level17(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl17");
    // The cloud's zone has no START flag, so it is armed by hand.
    arm("rainbow.tucha");
}

AllLevels::Zones Level17::zones()
{
    return {
        {"rainbow.tucha", &Level17::clickTucha},
        {"rainbow.z_bow1", &Level17::click1, AT_REST},
        {"rainbow.z_bow2", &Level17::click1, AT_REST},
        {"rainbow.z_bow3", &Level17::click1, AT_REST},
        {"rainbow.z_bow4", &Level17::click1, AT_REST},
        {"z_her", &Level17::clickHer, AT_REST},
    };
}

// The cloud takes one tap, whatever the counter says.
void Level17::clickTucha(MouseEvent&)
{
    // The cloud does not wait for rest, so a second tap would set the counter back to 100 and
    // replay the rain.
    disarm("rainbow.tucha");
    sprite()("rainbow").gotoAndStop(kSkyRains);
    Zvuki::PLAY_PROMO(promo::s17_rain);
    otchet = kRain;
    hintStep(1);
}

// Every live arc adds the next one, whichever arc was tapped; the count alone decides.
void Level17::click1(MouseEvent&)
{
    // SOST never goes down, so this tap, which adds a third rainbow, ends the chance to win.
    if (SOST == 1) {
        closeHints();
    } else if (SOST == 0) {
        hintStep(2);
    }
    // Also keeps the index below within the three entries of kNextRainbow.
    if (SOST >= 3) {
        LOOSING();
    } else {
        sprite()("rainbow").gotoAndPlay(*kNextRainbow[SOST]);
        Zvuki::PLAY_PROMO(promo::s17_rainbow);
        otchet = kNextArc;
    }
    SOST = SOST + 1;
}

void Level17::clickHer(MouseEvent&)
{
    // SOST 1 means two rainbows. At 0 or 2 she only laughs and the count stays, so play goes on.
    switch (SOST) {
    case 1:
        startClosing(kDoubleRainbow);
        sprite()("her").gotoAndStop(kSkyWatcherCheers);
        Zvuki::PLAY_PROMO(promo::s17_herdouble);
        break;
    case 3:
        LOOSING();
        break;
    default:
        sprite()("her").gotoAndStop(kSkyWatcherLaughs);
        Zvuki::PLAY_PROMO(promo::s17_hersmeh);
        otchet = kLaughedAt;
        break;
    }
}

void Level17::LOOSING()
{
    DEL_LIS();
    sprite()("her").gotoAndStop(kSkyWatcherLaughs);
    Zvuki::PLAY_PROMO(promo::s17_hersmeh);
    otchet = kLosing;
}

AllLevels::Checkpoints Level17::checkpoints()
{
    auto wonder = [this] {
        sprite()("her").gotoAndPlay(kSkyWatcherWonders);
        Zvuki::PLAY_PROMO(promo::s17_herwow);
    };
    return {
        {kRain + 100, [this] { sprite()("rainbow").gotoAndPlay(kFirstRainbowRises); }},
        {kRain + 125, [] { Zvuki::PLAY_PROMO(promo::s17_rainbow); }},
        {kRain + 150, wonder},
        {kRain + 200, [this] {
             otchet = 0;
             arm("rainbow.z_bow1");
             arm("z_her");
         }},
        {kNextArc + 25, wonder},
        {kNextArc + 75, [this] {
             otchet = 0;
             // SOST already includes the tap: one made at 1 raises the third rainbow, leaves SOST
             // at 2, and z_bow3 is armed at 575.
             switch (SOST) {
             case 1: arm("rainbow.z_bow2"); break;
             case 2: arm("rainbow.z_bow3"); break;
             case 3: arm("rainbow.z_bow4"); break;
             }
         }},
        {kLosing + 70, [this] { endWith(AllEvents::LOOSE); }},
        restAt(kLaughedAt + 50),
        {kDoubleRainbow + 250, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl17", {1}},
    {"rainbow_all_480", {1, 2, 51, 75, 100, 125}},
    {"pers_484", {1, 52, 53, 54}},
    {"hint_all17_495", platform::StopFrames::every()},
    {"smeh_mm_493", {50}},
    {"pers_rot_m_487", {1}},
});

GNORP_LEVEL_CLASS(Level17, 17);
