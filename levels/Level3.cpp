#include "levels/Level3.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level3::Level3(platform::DisplayObjectContainer* container)
{
    channels.third = true;
    buildScene(container, "lvl3");
    KEYS_START(0);
}

AllLevels::Zones Level3::zones()
{
    return {
        {"z_bigmac", &Level3::clickBIG, START | AT_REST},
        {"z_kassa", &Level3::clickKassa, START | AT_REST},
        {"z_her", &Level3::clickHER, START},
    };
}

// The burger's wiggle leaves the counter alone, so it never blocks the other zones.
void Level3::clickBIG(MouseEvent&)
{
    sprite()("her")("bigmac").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s03_bigmacmove);
}

void Level3::clickKassa(MouseEvent&)
{
    sprite()("gnorp").gotoAndPlay(4);
    Zvuki::PLAY_PROMO(promo::s03_gnorp);
    otchet = 3000;
}

// Every tap counts while the zone is armed, also over the cash desk's animation: the first one starts the
// order and its countdown, the fifth one wins.
void Level3::clickHER(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST == 1) {
        otchet = 1000;
        sprite()("her").gotoAndStop(3);
    }
    if (SOST <= 4) {
        Zvuki::DOP_CH_3(third::s03_zakaz);
        return;
    }
    Zvuki::STOP_3();
    startClosing(2000);
    sprite()("her").gotoAndStop(6);
    sprite()("gnorp").gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s03_rap);
}

AllLevels::Checkpoints Level3::checkpoints()
{
    return {
        {1075, [this] {
             // The time for the five taps is over.
             DEL_LIS();
             closeHints();
         }},
        {1100, [this] { sprite()("her").gotoAndStop(4); }},
        {1120, [this] {
             sprite()("gnorp").gotoAndPlay(4);
             Zvuki::PLAY_PROMO(promo::s03_gnorp);
         }},
        {1190, [this] {
             sprite()("gnorp").gotoAndPlay(52);
             Zvuki::PLAY_PROMO(promo::s03_okno);
         }},
        {1200, [this] { sprite()("her").gotoAndStop(2); }},
        {1230, [this] { endWith(AllEvents::LOOSE); }},
        {2250, [this] {
             sprite()("gnorp").gotoAndStop(1);
             sprite()("her").gotoAndStop(5);
             Zvuki::PLAY_PROMO(promo::s03_hersmeh);
         }},
        {2320, [this] {
             sprite()("her").gotoAndPlay(7);
             Zvuki::PLAY_PROMO(promo::s03_fall);
         }},
        {2330, [this] { sprite()("gnorp").gotoAndStop(3); }},
        {2400, [this] { endWith(AllEvents::WIN); }},
        restAt(3030),
    };
}

GNORP_STOP_SYMBOLS({
    {"hint_all3_156", platform::StopFrames::every()},
    {"her_all_144", {1, 2, 3, 4, 5, 6, 15}},
    {"closed_138", {1, 2, 3, 51, 61}},
    {"bigmac_m_145", {1}},
    {"gnorp_rot_m_142", {1}},
    {"pers_rot_m2_m_151", {50}},
    {"duck1_found_158", {1, 75}},
});

GNORP_LEVEL_CLASS(Level3, 3);
