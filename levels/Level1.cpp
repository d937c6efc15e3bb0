#include "levels/Level1.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

namespace {
// Her laugh after a tap on her: a tap during it (after its first frame) starts it again.
constexpr int kHerLaugh = 500;
constexpr int kHerLaughEnd = 550;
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
    startClosing(100);
    sprite()("gnorp")("unitaz").gotoAndPlay(2);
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
        sprite()("gnorp").gotoAndStop(3);
        Zvuki::PLAY_PROMO(promo::s01_tuj);
        otchet = 1000;
        if (HAND_BOO) hintStep(1);
        break;
    case 1:
        sprite()("her").gotoAndStop(4);
        sprite()("gnorp").gotoAndPlay(7);
        Zvuki::PLAY_PROMO(promo::s01_gnorpfly);
        otchet = 2500;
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
        sprite()("her")("pills").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s01_pills1);
        otchet = 1500;
        _pills = 1;
        hintStep(1);
        return;
    }
    DEL_LIS();
    sprite()("gnorp").gotoAndStop(4);
    sprite()("her")("pills").gotoAndPlay(6);
    Zvuki::PLAY_PROMO(promo::s01_pills2);
    otchet = 2000;
    hintStep(3);
}

void Level1::herLaughs()
{
    sprite()("her").gotoAndStop(2);
    Zvuki::DOP_CH_3(third::s01_hersmeh);
    if (!HAND_BOO) return;
    HAND_BOO = false;
    sprite()("her")("hand").gotoAndPlay(2);
    // During the flush the hand still shows, but the pills stay out of reach.
    if (otchet > 300) arm("z_pill");
}

AllLevels::Checkpoints Level1::checkpoints()
{
    auto herRests = [this] {
        otchet = 0;
        sprite()("her").gotoAndStop(3);
    };
    return {
        {175, [this] { sprite()("gnorp").gotoAndStop(2); }},
        {195, [this] { herLaughs(); }},
        {265, [this] { endWith(AllEvents::LOOSE); }},
        {kHerLaugh, [this] { herLaughs(); }},
        {kHerLaughEnd, herRests},
        {1050, [this] { sprite()("gnorp").gotoAndStop(1); }},
        {1060, [this] { herLaughs(); }},
        {1110, herRests},
        restAt(1520),
        {2025, [this] { sprite()("gnorp").gotoAndStop(5); }},
        {2075, [this] {
             sprite()("gnorp").gotoAndStop(6);
             Zvuki::PLAY_PROMO(promo::s01_gnorp);
         }},
        {2125, [this] {
             otchet = 0;
             SOST = 1;
             arm("z_gnorp");
         }},
        {2600, [this] { sprite().gotoAndPlay(2); }},
        {2612, [this] { Zvuki::CHANGE_FON_MUSIC(music::s01_nyan); }},
        restAt(2650),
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
