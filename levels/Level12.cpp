#include "levels/Level12.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
constexpr int kChannels = 3;
// Channel k plays music track kFirstChannelTrack + k.
constexpr int kFirstChannelTrack = music::s12_mus1;
constexpr int kCurtainHoldStart = 100;
constexpr int kTakeOff = 200;
constexpr int kFartLoop = loop::s12_perdezh;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kChannelChange = 100;
constexpr int kCurtainOpens = 300;
constexpr int kSpell = 500;
constexpr int kFlight = 1000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kCurtainOpening{"accident_all_327", "opens"};
const platform::FrameName kCurtainClosing{"accident_all_327", "closes"};
const platform::FrameName kRocketTakesOff{"accident_all_327", "takes_off"};
const platform::FrameName kGnorpStaresUp{"her_all_348", "stares_up"};
const platform::FrameName kGnorpLaughs{"her_all_348", "laughs"};
const platform::FrameName kSpellBackfires{"her_all_348", "spell_backfires"};
const platform::FrameName kMonitorShowsFlight{"videos_all_330", "flight"};
const platform::FrameName kSpellPuffs{"oblachko_magia2_350", "puffs"};
const platform::FrameName kChannelFlashes{"tv_black_333", "flashes"};
}

Level12::Level12(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl12");
}

AllLevels::Zones Level12::zones()
{
    return {
        {"z_monitor", &Level12::clickMonitor, START | AT_REST},
        {"z_shtora", &Level12::clickShtora, START | AT_REST},
        {"z_her", &Level12::clickHer, START | AT_REST},
        {SCENE, &Level12::upping, Zone::On::Release, START},
    };
}

void Level12::DEL_LIS()
{
    AllLevels::DEL_LIS();
    // With the release listener gone nothing else would stop a hold whose release the scene never received;
    // left counting, it would launch the rocket over whatever sequence took the level over.
    _sch = 0;
}

void Level12::showChannel()
{
    sprite()("videos").gotoAndStop(SOST + 1);
    Zvuki::CHANGE_FON_MUSIC(SOST + kFirstChannelTrack);
}

// A hold still counting pauses while the channel changes (counters); the tap's own release, reaching the
// scene, is what ends it.
void Level12::clickMonitor(MouseEvent&)
{
    SOST = SOST + 1;
    sprite()("videos")("zastavka").gotoAndPlay(kChannelFlashes);
    otchet = kChannelChange;
    if (SOST == kChannels) SOST = 0;
}

// The first tap opens the curtain; a press on the open curtain starts the hold.
void Level12::clickShtora(MouseEvent&)
{
    if (r1 != 0) {
        _sch = kCurtainHoldStart;
        return;
    }
    r1 = 1;
    sprite()("rocket").gotoAndPlay(kCurtainOpening);
    otchet = kCurtainOpens;
    Zvuki::PLAY_PROMO(promo::s12_shtora);
    hintStep(1);
}

// Letting go before the take-off closes the curtain again.
void Level12::upping(MouseEvent&)
{
    if (_sch < 1) return;
    _sch = 0;
    r1 = 0;
    sprite()("rocket").gotoAndPlay(kCurtainClosing);
    Zvuki::PLAY_PROMO(promo::s12_shtora);
    hintStep(0);
}

void Level12::clickHer(MouseEvent&)
{
    startClosing(kSpell);
    sprite()("her")("magic").gotoAndPlay(kSpellPuffs);
    Zvuki::PLAY_PROMO(promo::s12_magic);
}

AllLevels::Checkpoints Level12::checkpoints()
{
    return {
        {kChannelChange + 4, [this] {
             showChannel();
             otchet = 0;
         }},
        restAt(kCurtainOpens + 10),
        {kSpell + 10, [this] {
             sprite()("her").gotoAndStop(kSpellBackfires);
             Zvuki::GAME_DOP_CH(kFartLoop);
         }},
        {kSpell + 160, [this] { endWith(AllEvents::LOOSE); }},
        {kFlight + 65, [this] {
             Zvuki::STOP_MUSIC();
             sprite()("her").gotoAndStop(kGnorpStaresUp);
             sprite()("videos").gotoAndStop(kMonitorShowsFlight);
             Zvuki::PLAY_PROMO(promo::s12_tv);
         }},
        {kFlight + 365, [this] { Zvuki::PLAY_PROMO(promo::s12_hersmeh); }},
        {kFlight + 390, [this] {
             showChannel();
             sprite()("her").gotoAndStop(kGnorpLaughs);
         }},
        {kFlight + 510, [this] { endWith(AllEvents::WIN); }},
    };
}

// The hold counts only while no sequence runs, so a take-off can never cut into a channel change or a spell.
AllLevels::Counters Level12::counters()
{
    return {
        {.counter = &_sch,
         .endsAt = kTakeOff,
         .atEnd = [this] {
             startClosing(kFlight);
             sprite()("rocket").gotoAndPlay(kRocketTakesOff);
             Zvuki::PLAY_PROMO(promo::s12_moon);
         },
         .runsWhile = [this] { return otchet == 0; }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl12", {1}},
    {"accident_all_327", {1, 6, 11, 78}},
    {"videos_all_330", platform::StopFrames::range(1, 4)},
    {"tv_black_333", {1, 9}},
    {"breaking_all_342", {300}},
    {"her_all_348", platform::StopFrames::range(1, 4)},
    {"oblachko_magia2_350", {1, 17}},
    {"her_smeh_m_352", {50}},
    {"hint_all12_357", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level12, 12);
