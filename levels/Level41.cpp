#include "levels/Level41.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <string_view>

using platform::Event;
using platform::MouseEvent;

namespace {
// The heads' zones and clips, in head order.
constexpr std::array<std::string_view, 5> kZones{"z_morda1", "z_morda2", "z_morda3", "z_morda4", "z_morda5"};
constexpr std::array<std::string_view, 5> kHeads{"morda1", "morda2", "morda3", "morda4", "morda5"};
// The woman's laugh timer runs up to this value, then she stops laughing; each laugh starts it as many frames
// before as it lasts.
constexpr int kLaughEnd = 200;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kWomanChuckles = 100;
constexpr int kWomanTakesOff = 300;
constexpr int kWomanFliesOff = 500;
constexpr int kBirdFlight = 1000;
constexpr int kCleanHeadsLaugh = 1500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kWomanRests{"obz_full_1044", "rest"};
const platform::FrameName kWomanLaughs{"obz_full_1044", "laughs"};
const platform::FrameName kWomanTakingOff{"obz_full_1044", "takes_off"};
const platform::FrameName kWomanFlyingOff{"obz_full_1044", "flies_off"};
const platform::FrameName kBirdFliesRound{"bird_fly_all_1051", "flies_round"};
// The heads come in two drawings, facing either way, that name the same frames; a head goes to its own
// drawing's.
using HeadFrame = std::array<platform::FrameName, 2>;
const HeadFrame kHeadLaughs{{{"gnorp_head_1040", "laughs"}, {"gnorp_head2_1043", "laughs"}}};
const HeadFrame kHeadLaughsHeadOff{
    {{"gnorp_head_1040", "laughs_head_off"}, {"gnorp_head2_1043", "laughs_head_off"}}};
const HeadFrame kHeadSoiled{{{"gnorp_head_1040", "soiled"}, {"gnorp_head2_1043", "soiled"}}};

const platform::FrameName& onHead(const platform::MovieClip& head, const HeadFrame& frame)
{
    return head.symbolName() == frame[0].symbol() ? frame[0] : frame[1];
}
}

Level41::Level41(platform::DisplayObjectContainer* container)
{
    channels.third = true;
    buildScene(container, "lvl41");
    for (auto zone : kZones) arm(zone);
}

AllLevels::Zones Level41::zones()
{
    Zones table{{"z_her", &Level41::clickHER, START | AT_REST}, {"z_final", &Level41::clickFinal}};
    for (auto zone : kZones) table.push_back({zone, &Level41::clickMorda, AT_REST});
    return table;
}

// The woman's laugh does not hold the heads back, only a running sequence does.
void Level41::clickMorda(MouseEvent& e)
{
    SOST = SOST + 1;
    if (SOST == 2) {
        closeHints();
        if (r1 > 0) {
            Zvuki::STOP_3();
            sprite()("her").gotoAndStop(kWomanRests);
            r1 = 0;
        }
    } else if (SOST == 1) {
        hintStep(1);
    }
    if (SOST >= 4) {
        cleanHeadsShow(kHeadLaughsHeadOff);
        Zvuki::PLAY_PROMO(promo::s41_gnorpsmeh);
        DEL_LIS();
        otchet = kCleanHeadsLaugh;
        return;
    }
    for (int i = 0; i < static_cast<int>(kZones.size()); ++i) {
        if (&sceneChild(kZones[i]) != e.currentTarget) continue;
        disarm(kZones[i]);
        otchet = kBirdFlight;
        sprite()("bird").gotoAndPlay(kBirdFliesRound);
        Zvuki::PLAY_PROMO(promo::s41_bird);
        _nomer = i;
        _arrBoo[i] = 0;
    }
}

void Level41::clickHER(MouseEvent&)
{
    if (r1 != 0) return;
    if (SOST == 1) {
        DEL_LIS();
        sprite()("her").gotoAndPlay(kWomanTakingOff);
        Zvuki::PLAY_PROMO(promo::s41_shortfly);
        otchet = kWomanTakesOff;
        hintStep(2);
    } else {
        sprite()("her").gotoAndStop(kWomanLaughs);
        Zvuki::PLAY_PROMO(promo::s41_smehshort);
        otchet = kWomanChuckles;
    }
}

void Level41::clickFinal(MouseEvent&)
{
    disarm("z_final");
    sprite()("her").gotoAndPlay(kWomanFlyingOff);
    cleanHeadsShow(kHeadLaughsHeadOff);   // the clean Gnorps laugh their heads off as she flies away
    Zvuki::PLAY_PROMO(promo::s41_sret2);
    otchet = kWomanFliesOff;
    closeHints();
}

void Level41::cleanHeadsShow(const std::array<platform::FrameName, 2>& frame)
{
    for (int i = 0; i < static_cast<int>(kHeads.size()); ++i) {
        if (_arrBoo[i] != 1) continue;
        auto& head = sprite()(kHeads[i]);
        head.gotoAndStop(onHead(head, frame));
    }
}

void Level41::birdReaches(int i)
{
    if (_nomer != i) return;
    auto& head = sprite()(kHeads[i]);
    head.gotoAndPlay(onHead(head, kHeadSoiled));
    Zvuki::PLAY_PROMO(promo::s41_sret1);
}

// After the first head she laughs long, on the third channel; after the second and third only briefly.
void Level41::herReacts(int i)
{
    if (_nomer != i) return;
    sprite()("her").gotoAndStop(kWomanLaughs);
    if (SOST == 1) {
        r1 = kLaughEnd - 100;
        Zvuki::DOP_CH_3(third::s41_smehlong);
    } else if (SOST < 4) {
        r1 = kLaughEnd - 25;
        Zvuki::PLAY_PROMO(promo::s41_smehshort);
    }
}

AllLevels::Counters Level41::counters()
{
    return {
        {&r1, kLaughEnd, [this] {
             sprite()("her").gotoAndStop(kWomanRests);
         }},
    };
}

AllLevels::Checkpoints Level41::checkpoints()
{
    Checkpoints table{
        {kWomanChuckles + 25, [this] {
             otchet = 0;
             sprite()("her").gotoAndStop(kWomanRests);
         }},
        {kWomanTakesOff + 20, [] { Zvuki::PLAY_PROMO(promo::s41_birdsmeh); }},
        {kWomanTakesOff + 70, [this] {
             otchet = 0;
             arm("z_final");
         }},
        {kWomanFliesOff + 32, [] { Zvuki::PLAY_PROMO(promo::s41_birdsmeh); }},
        {kWomanFliesOff + 122, [this] { endWith(AllEvents::WIN); }},
        {kBirdFlight + 100, [this] {
             otchet = 0;
             if (SOST == 3) cleanHeadsShow(kHeadLaughs);
         }},
        {kCleanHeadsLaugh + 50, [this] {
             cleanHeadsShow(kHeadLaughs);
             sprite()("her").gotoAndStop(kWomanLaughs);   // she laughs with them
         }},
        {kCleanHeadsLaugh + 100, [this] { endWith(AllEvents::LOOSE); }},
    };
    // The flight's checkpoints follow the head the bird was sent to: it is over head i at
    // kBirdFlight + _gtArr[i], and the woman reacts 25 frames later. No two of them fall on a fixed checkpoint.
    for (int i = 0; i < static_cast<int>(_gtArr.size()); ++i) {
        table.push_back({kBirdFlight + _gtArr[i], [this, i] { birdReaches(i); }});
        table.push_back({kBirdFlight + 25 + _gtArr[i], [this, i] { herReacts(i); }});
    }
    return table;
}

GNORP_STOP_SYMBOLS({
    {"lvl41", {1}},
    {"blow_m_1034", {13}},
    {"her_rto_smeh_m_1035", {50}},
    {"gnorp_head_1040", {1, 2, 3, 24}},
    {"gnorp_head2_1043", {1, 2, 3, 24}},
    {"obz_full_1044", {1, 2, 22, 58}},
    {"bird_smeh_m_1048", {50}},
    {"bird_fly_all_1051", {1}},
    {"hint_all41_1052", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level41, 41);
