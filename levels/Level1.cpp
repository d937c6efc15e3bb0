#include "levels/Level1.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kFlush = 100;
// The flush runs from kFlush to here, where it loses the level.
constexpr int kFlushEnd = kFlush + 165;
// Her laugh after a tap on her: a tap during it (after its first frame) starts it again.
constexpr int kHerLaugh = 500;
constexpr int kHerLaughEnd = kHerLaugh + 50;
constexpr int kStrain = 1000;
constexpr int kPillsOpen = 1500;
constexpr int kSwallow = 2000;
constexpr int kBlastOff = 2500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kEndingRises{"lvl1", "ending"};
const platform::FrameName kGnorpSeated{"gnorp_all_73", "rest"};
const platform::FrameName kGnorpFlushedAway{"gnorp_all_73", "flushed_away"};
const platform::FrameName kGnorpStrains{"gnorp_all_73", "strains"};
const platform::FrameName kGnorpOpensMouth{"gnorp_all_73", "mouth_open"};
const platform::FrameName kGnorpSwallows{"gnorp_all_73", "swallows"};
const platform::FrameName kGnorpRumbles{"gnorp_all_73", "rumbles"};
const platform::FrameName kGnorpBlastsOff{"gnorp_all_73", "blasts_off"};
const platform::FrameName kToiletFlushes{"gnorp_74", "flushes"};
const platform::FrameName kPillWomanLaughs{"pers_84", "laughs"};
const platform::FrameName kPillWomanGiggles{"pers_84", "giggles"};
const platform::FrameName kPillWomanWatchesFlight{"pers_84", "watches_flight"};
const platform::FrameName kArmTakesBottle{"pers_ruka_2_m_86", "takes_bottle"};
const platform::FrameName kBottleOpens{"pills_m_85", "opens"};
const platform::FrameName kBottlePours{"pills_m_85", "pours"};
}

Level1::Level1(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl1");
}

AllLevels::Zones Level1::zones()
{
    return {
        {"z_bachok", &Level1::clickBachek, START | AT_REST},
        {"z_her", &Level1::clickHER, START | AT_REST, During{kHerLaugh + 1, kHerLaughEnd - 1}},
        {"z_gnorp", &Level1::clickGnorp, START | AT_REST},
        {"z_pill", &Level1::clickPill, AT_REST},
    };
}

void Level1::clickBachek(MouseEvent&)
{
    startClosing(kFlush);
    sprite()("gnorp")("unitaz").gotoAndPlay(kToiletFlushes);
    Zvuki::PLAY_PROMO(promo::s01_bachok);
}

// She answers while idle and during her own laugh (not on its first frame); the laugh comes on the next frame.
void Level1::clickHER(MouseEvent&)
{
    if (HAND_BOO) hintStep(1);
    otchet = kHerLaugh - 1;
}

void Level1::clickGnorp(MouseEvent&)
{
    switch (SOST) {
    case 0:
        sprite()("gnorp").gotoAndStop(kGnorpStrains);
        Zvuki::PLAY_PROMO(promo::s01_tuj);
        otchet = kStrain;
        if (HAND_BOO) hintStep(1);
        break;
    case 1:
        sprite()("her").gotoAndStop(kPillWomanWatchesFlight);
        sprite()("gnorp").gotoAndPlay(kGnorpBlastsOff);
        Zvuki::PLAY_PROMO(promo::s01_gnorpfly);
        otchet = kBlastOff;
        SOST = 2;
        closeHints();
        break;
    case 2:
        // The one level that wins on a tap rather than at the end of a sequence.
        DEL_LIS();
        endWith(AllEvents::WIN);
        break;
    }
}

void Level1::clickPill(MouseEvent&)
{
    if (_pills == 0) {
        sprite()("her")("pills").gotoAndPlay(kBottleOpens);
        Zvuki::PLAY_PROMO(promo::s01_pills1);
        otchet = kPillsOpen;
        _pills = 1;
        hintStep(1);
        return;
    }
    DEL_LIS();
    sprite()("gnorp").gotoAndStop(kGnorpOpensMouth);
    sprite()("her")("pills").gotoAndPlay(kBottlePours);
    Zvuki::PLAY_PROMO(promo::s01_pills2);
    otchet = kSwallow;
    hintStep(3);
}

void Level1::herLaughs()
{
    sprite()("her").gotoAndStop(kPillWomanLaughs);
    Zvuki::DOP_CH_3(third::s01_hersmeh);
    if (!HAND_BOO) return;
    HAND_BOO = false;
    sprite()("her")("hand").gotoAndPlay(kArmTakesBottle);
    // During the flush the hand still shows, but the pills stay out of reach.
    if (otchet > kFlushEnd) arm("z_pill");
}

AllLevels::Checkpoints Level1::checkpoints()
{
    auto herRests = [this] {
        otchet = 0;
        sprite()("her").gotoAndStop(kPillWomanGiggles);
    };
    return {
        {kFlush + 75, [this] { sprite()("gnorp").gotoAndStop(kGnorpFlushedAway); }},
        {kFlush + 95, [this] { herLaughs(); }},
        {kFlushEnd, [this] { endWith(AllEvents::LOOSE); }},
        {kHerLaugh, [this] { herLaughs(); }},
        {kHerLaughEnd, herRests},
        {kStrain + 50, [this] { sprite()("gnorp").gotoAndStop(kGnorpSeated); }},
        {kStrain + 60, [this] { herLaughs(); }},
        {kStrain + 110, herRests},
        restAt(kPillsOpen + 20),
        {kSwallow + 25, [this] { sprite()("gnorp").gotoAndStop(kGnorpSwallows); }},
        {kSwallow + 75, [this] {
             sprite()("gnorp").gotoAndStop(kGnorpRumbles);
             Zvuki::PLAY_PROMO(promo::s01_gnorp);
         }},
        {kSwallow + 125, [this] {
             otchet = 0;
             SOST = 1;
             arm("z_gnorp");
         }},
        {kBlastOff + 100, [this] { sprite().gotoAndPlay(kEndingRises); }},
        {kBlastOff + 112, [this] { Zvuki::CHANGE_FON_MUSIC(music::s01_nyan); }},
        restAt(kBlastOff + 150),
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl1", {1, 25}},
    {"gnorp_all_73", {1, 2, 3, 4, 5, 6, 101}},
    {"gnorp_74", {1, 75}},
    {"pers_84", {1, 2, 3, 4}},
    {"pers_ruka_2_m_86", {1, 9}},
    {"pills_m_85", {1, 5, 30}},
    {"her_smeh_mm_88", {50}},
    {"rot_smeh_m_80", {50}},
    {"hint_all1_91", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level1, 1);
