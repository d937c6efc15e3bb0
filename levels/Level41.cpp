#include "levels/Level41.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <string_view>

using platform::Event;
using platform::MouseEvent;

namespace {
// The heads' zones and clips, in head order.
constexpr std::array<std::string_view, 5> kZones{"z_morda1", "z_morda2", "z_morda3", "z_morda4", "z_morda5"};
constexpr std::array<std::string_view, 5> kHeads{"morda1", "morda2", "morda3", "morda4", "morda5"};
// The woman's laugh timer runs up to this value, then she stops laughing.
constexpr int kLaughEnd = 200;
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
            sprite()("her").gotoAndStop(1);
            r1 = 0;
        }
    } else if (SOST == 1) {
        hintStep(1);
    }
    if (SOST >= 4) {
        cleanHeadsShow(3);
        Zvuki::PLAY_PROMO(promo::s41_gnorpsmeh);
        DEL_LIS();
        otchet = 1500;
        return;
    }
    for (int i = 0; i < static_cast<int>(kZones.size()); ++i) {
        if (&sceneChild(kZones[i]) != e.currentTarget) continue;
        disarm(kZones[i]);
        otchet = 1000;
        sprite()("bird").gotoAndPlay(2);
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
        sprite()("her").gotoAndPlay(3);
        Zvuki::PLAY_PROMO(promo::s41_shortfly);
        otchet = 300;
        hintStep(2);
    } else {
        sprite()("her").gotoAndStop(2);
        Zvuki::PLAY_PROMO(promo::s41_smehshort);
        otchet = 100;
    }
}

void Level41::clickFinal(MouseEvent&)
{
    disarm("z_final");
    sprite()("her").gotoAndPlay(23);
    cleanHeadsShow(3);   // the clean Gnorps laugh their heads off as she flies away
    Zvuki::PLAY_PROMO(promo::s41_sret2);
    otchet = 500;
    closeHints();
}

void Level41::cleanHeadsShow(int f)
{
    for (int i = 0; i < static_cast<int>(kHeads.size()); ++i) {
        if (_arrBoo[i] == 1) sprite()(kHeads[i]).gotoAndStop(f);
    }
}

void Level41::birdReaches(int i)
{
    if (_nomer != i) return;
    sprite()(kHeads[i]).gotoAndPlay(4);
    Zvuki::PLAY_PROMO(promo::s41_sret1);
}

// After the first head she laughs long, on the third channel; after the second and third only briefly.
void Level41::herReacts(int i)
{
    if (_nomer != i) return;
    sprite()("her").gotoAndStop(2);
    if (SOST == 1) {
        r1 = 100;
        Zvuki::DOP_CH_3(third::s41_smehlong);
    } else if (SOST < 4) {
        r1 = 175;
        Zvuki::PLAY_PROMO(promo::s41_smehshort);
    }
}

AllLevels::Counters Level41::counters()
{
    return {
        {&r1, kLaughEnd, [this] {
             sprite()("her").gotoAndStop(1);
         }},
    };
}

AllLevels::Checkpoints Level41::checkpoints()
{
    Checkpoints table{
        {125, [this] {
             otchet = 0;
             sprite()("her").gotoAndStop(1);
         }},
        {320, [] { Zvuki::PLAY_PROMO(promo::s41_birdsmeh); }},
        {370, [this] {
             otchet = 0;
             arm("z_final");
         }},
        {532, [] { Zvuki::PLAY_PROMO(promo::s41_birdsmeh); }},
        {622, [this] { endWith(AllEvents::WIN); }},
        {1100, [this] {
             otchet = 0;
             if (SOST == 3) cleanHeadsShow(2);
         }},
        {1550, [this] {
             cleanHeadsShow(2);
             sprite()("her").gotoAndStop(2);   // she laughs with them
         }},
        {1600, [this] { endWith(AllEvents::LOOSE); }},
    };
    // The flight's checkpoints follow the head the bird was sent to: it is over head i at 1000 + _gtArr[i],
    // and the woman reacts 25 frames later. No two of them fall on a fixed checkpoint.
    for (int i = 0; i < static_cast<int>(_gtArr.size()); ++i) {
        table.push_back({1000 + _gtArr[i], [this, i] { birdReaches(i); }});
        table.push_back({1025 + _gtArr[i], [this, i] { herReacts(i); }});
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
