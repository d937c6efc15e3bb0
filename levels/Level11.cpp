/*
 * Times an orange that is peeled strip by strip, with SOST counting the strips taken and otchet
 * running the sequence after each tap. The orange's laugh and the first three strips bring the
 * counter back to 0, which lets the zones answer again. The Gnorp and the fourth strip go through
 * startClosing instead, and their rows end in a win or a loss. The looping sound started by the
 * constructor is stopped on both of those ways out.
 */
#include "levels/Level11.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kOrangeLaughs = 100;
constexpr int kGnorpWins = 500;
constexpr int kStripPeeled = 1000;
constexpr int kLastStrip = 1500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kOrangeRests{"orange_all_311", "rest"};
const platform::FrameName kOrangeLaughing{"orange_all_311", "laughs"};
const platform::FrameName kOrangePeeledBare{"orange_all_311", "peeled_bare"};
const platform::FrameName kOrangeStaresAtGnorp{"orange_all_311", "stares_at_the_gnorp"};
const platform::FrameName kOrangeRoars{"orange_all_311", "roars_with_laughter"};
}

Level11::Level11(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl11");
    Zvuki::GAME_DOP_CH(loop::s11_strah);
}

AllLevels::Zones Level11::zones()
{
    return {
        {"z_orange", &Level11::clickOrange, START | AT_REST},
        {"z_gnorp", &Level11::clickGnorp, START | AT_REST},
        {"z_cherenok", &Level11::clickCherenok, START | AT_REST},
    };
}

void Level11::clickOrange(MouseEvent&)
{
    otchet = kOrangeLaughs;
    sprite()("orange").gotoAndStop(kOrangeLaughing);
    Zvuki::PLAY_PROMO(promo::s11_smehorange);
}

void Level11::clickCherenok(MouseEvent&)
{
    // Strip k runs from frame 10(k-1)+2 to the peel's stop at 10k+1.
    sprite()("orange")("kozhura").gotoAndPlay(SOST * 10 + 2);
    // Raised only after the jump above has used it: the first tap has SOST 0 and plays frames 2 to
    // 11, the fourth has 3 and plays 32 to 41. The test below sees the new value, so the fourth
    // tap is the one that closes the level.
    SOST = SOST + 1;
    Zvuki::PLAY_PROMO(promo::s11_chistit);
    if (SOST <= 3) {
        otchet = kStripPeeled;
        hintStep(0);
    } else {
        startClosing(kLastStrip);
    }
}

void Level11::clickGnorp(MouseEvent&)
{
    startClosing(kGnorpWins);
    sprite()("orange").gotoAndStop(kOrangeStaresAtGnorp);
    Zvuki::PLAY_PROMO(promo::s11_lose);
    Zvuki::STOP_GAME_DOP_CH();
}

AllLevels::Checkpoints Level11::checkpoints()
{
    return {
        {kOrangeLaughs + 50, [this] {
             otchet = 0;
             sprite()("orange").gotoAndStop(kOrangeRests);
         }},
        {kGnorpWins + 25, [this] { sprite()("orange").gotoAndPlay(kOrangeRoars); }},
        {kGnorpWins + 75, [this] { Zvuki::PLAY_PROMO(promo::s11_smehorange); }},
        {kGnorpWins + 150, [this] { endWith(AllEvents::WIN); }},
        restAt(kStripPeeled + 10),
        {kLastStrip + 10, [this] {
             // The bare orange waits ten frames because the last strip, frames 32 to 41, takes
             // that long to come off.
             sprite()("orange").gotoAndStop(kOrangePeeledBare);
             Zvuki::STOP_GAME_DOP_CH();
             Zvuki::PLAY_PROMO(promo::s11_end);
         }},
        {kLastStrip + 150, [this] { endWith(AllEvents::LOOSE); }},
    };
}

// The kozhura_314 stops must keep the spacing of ten that clickCherenok multiplies by; without the
// stop at 21, the second strip would run on into the third.
GNORP_STOP_SYMBOLS({
    {"lvl11", {1}},
    {"hint_all11_322", platform::StopFrames::every()},
    {"orange_all_311", {1, 2, 3, 4, 55}},
    {"kozhura_314", {1, 11, 21, 31, 41}},
    {"orange_rot_mm_321", {50}},
    {"gnorp_smeh_rot_m_317", {75}},
});

GNORP_LEVEL_CLASS(Level11, 11);
