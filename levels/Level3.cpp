#include "levels/Level3.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kOrder = 1000;
constexpr int kRap = 2000;
constexpr int kKioskLook = 3000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kKioskGnorpRests{"closed_138", "rest"};
const platform::FrameName kKioskGnorpRaps{"closed_138", "raps"};
const platform::FrameName kKioskGnorpJumps{"closed_138", "jumps_for_joy"};
const platform::FrameName kKioskGnorpLeansOut{"closed_138", "leans_out"};
const platform::FrameName kKioskGnorpShutsWindow{"closed_138", "shuts_window"};
const platform::FrameName kCustomerCries{"her_all_144", "cries"};
const platform::FrameName kCustomerOrders{"her_all_144", "orders"};
const platform::FrameName kCustomerShrugs{"her_all_144", "shrugs"};
const platform::FrameName kCustomerLaughs{"her_all_144", "laughs"};
const platform::FrameName kCustomerRaps{"her_all_144", "raps"};
const platform::FrameName kCustomerFallsOver{"her_all_144", "falls_over"};
const platform::FrameName kBurgerWiggles{"bigmac_m_145", "wiggles"};
}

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
    sprite()("her")("bigmac").gotoAndPlay(kBurgerWiggles);
    Zvuki::PLAY_PROMO(promo::s03_bigmacmove);
}

void Level3::clickKassa(MouseEvent&)
{
    sprite()("gnorp").gotoAndPlay(kKioskGnorpLeansOut);
    Zvuki::PLAY_PROMO(promo::s03_gnorp);
    otchet = kKioskLook;
}

// Every tap counts while the zone is armed, also over the cash desk's animation: the first one starts the
// order and its countdown, the fifth one wins.
void Level3::clickHER(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST == 1) {
        otchet = kOrder;
        sprite()("her").gotoAndStop(kCustomerOrders);
    }
    if (SOST <= 4) {
        Zvuki::DOP_CH_3(third::s03_zakaz);
        return;
    }
    Zvuki::STOP_3();
    startClosing(kRap);
    sprite()("her").gotoAndStop(kCustomerRaps);
    sprite()("gnorp").gotoAndStop(kKioskGnorpRaps);
    Zvuki::PLAY_PROMO(promo::s03_rap);
}

AllLevels::Checkpoints Level3::checkpoints()
{
    return {
        {kOrder + 75, [this] {
             // The time for the five taps is over.
             DEL_LIS();
             closeHints();
         }},
        {kOrder + 100, [this] { sprite()("her").gotoAndStop(kCustomerShrugs); }},
        {kOrder + 120, [this] {
             sprite()("gnorp").gotoAndPlay(kKioskGnorpLeansOut);
             Zvuki::PLAY_PROMO(promo::s03_gnorp);
         }},
        {kOrder + 190, [this] {
             sprite()("gnorp").gotoAndPlay(kKioskGnorpShutsWindow);
             Zvuki::PLAY_PROMO(promo::s03_okno);
         }},
        {kOrder + 200, [this] { sprite()("her").gotoAndStop(kCustomerCries); }},
        {kOrder + 230, [this] { endWith(AllEvents::LOOSE); }},
        {kRap + 250, [this] {
             sprite()("gnorp").gotoAndStop(kKioskGnorpRests);
             sprite()("her").gotoAndStop(kCustomerLaughs);
             Zvuki::PLAY_PROMO(promo::s03_hersmeh);
         }},
        {kRap + 320, [this] {
             sprite()("her").gotoAndPlay(kCustomerFallsOver);
             Zvuki::PLAY_PROMO(promo::s03_fall);
         }},
        {kRap + 330, [this] { sprite()("gnorp").gotoAndStop(kKioskGnorpJumps); }},
        {kRap + 400, [this] { endWith(AllEvents::WIN); }},
        restAt(kKioskLook + 30),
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
