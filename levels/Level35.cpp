#include "levels/Level35.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <array>
#include <string_view>

using platform::MouseEvent;

namespace {
constexpr std::array<std::string_view, 13> kSections{
    "sect1", "sect2", "sect3", "sect4", "sect5", "sect6", "sect7",
    "sect8", "sect9", "sect10", "sect11", "sect12", "sect13",
};
// Only the first nine sections count towards the finale; the last four switch for nothing.
constexpr std::size_t kCounted = 9;
// A section shows its state on its frame, 1 off and kOn on, so the counted sections' frames add up to
// kCounted * kOn exactly when all of them are on.
constexpr int kOn = 2;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kTriangleLit = 100;
constexpr int kCharging = 500;
constexpr int kSquareUsed = 1000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSquareBlazes{"lvl35", "square_blazes"};
const platform::FrameName kBlazeFinalPicture{"lvl35", "final_picture"};
const platform::FrameName kFinaleLaughsAtPlayer{"gnorp_art_m_913", "laughs_at_player"};
const platform::FrameName kSquareDark{"kvad_896", "rest"};
const platform::FrameName kSquareCharges{"kvad_896", "charges"};
const platform::FrameName kSquareCharged{"kvad_896", "charged"};
}

Level35::Level35(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl35");
    for (auto name : kSections) _arr.push_back(&sprite()(name));
    for (auto name : kSections) arm(name);
}

AllLevels::Zones Level35::zones()
{
    Zones table;
    for (auto name : kSections) table.push_back({name, &Level35::clickSect});
    table.push_back({"z_kvad", &Level35::clickKvad, START});
    table.push_back({SCENE, &Level35::upping, Zone::On::Release, START});
    return table;
}

void Level35::DEL_LIS()
{
    AllLevels::DEL_LIS();
    _arr.clear();
}

// Works in any step and during the hold: only the section listeners being on decides.
void Level35::clickSect(MouseEvent& e)
{
    auto* sect = dynamic_cast<platform::MovieClip*>(e.currentTarget);
    if (!sect) throw platform::NullReferenceError("null reference: currentTarget");
    sect->gotoAndStop(sect->currentFrame() == 1 ? kOn : 1);
    Zvuki::PLAY_PROMO(promo::s35_switch);
    TEST_SECT();
}

void Level35::TEST_SECT()
{
    int sum = 0;
    for (std::size_t i = 0; i < kCounted && i < _arr.size(); ++i) sum += _arr[i]->currentFrame();
    if (sum != static_cast<int>(kCounted) * kOn) return;
    startClosing(kTriangleLit);
    sprite()("gnorpfinal").gotoAndPlay(kFinaleLaughsAtPlayer);
    Zvuki::PLAY_PROMO(promo::s35_gnorpsmeh);
}

// At step 0 a press starts the hold (the counter reaches kCharging on the first frame after it); once the square
// is charged a tap plays the closing animation.
void Level35::clickKvad(MouseEvent&)
{
    if (SOST == 1) {
        startClosing(kSquareUsed);
        sprite().gotoAndPlay(kSquareBlazes);
        Zvuki::PLAY_PROMO(promo::s35_used);
    } else if (SOST == 0) {
        _boo = true;
        otchet = kCharging - 1;
    }
}

void Level35::upping(MouseEvent&)
{
    if (!_boo) return;
    _boo = false;
    if (SOST == 0) {
        otchet = 0;
        sprite()("kvad").gotoAndStop(kSquareDark);
    } else {
        disarm(SCENE);
        sprite()("kvad").gotoAndStop(kSquareCharged);
    }
}

AllLevels::Checkpoints Level35::checkpoints()
{
    return {
        {kTriangleLit + 110, [this] { endWith(AllEvents::LOOSE); }},
        {kCharging, [this] { sprite()("kvad").gotoAndPlay(kSquareCharges); }},
        {kCharging + 100, [this] {
             otchet = 0;
             SOST = 1;
             hintStep(1);
         }},
        {kSquareUsed + 110, [this] {
             sprite().gotoAndStop(kBlazeFinalPicture);
             Zvuki::PLAY_PROMO(promo::s35_selvrasmeh);
         }},
        {kSquareUsed + 180, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl35", {1, 13, 14}},
    {"kvad_896", {1, 100}},
    {"tre_1_898", {1, 2}},
    {"treug_2_899", {1, 2}},
    {"treug_3_900", {1, 2}},
    {"treug_4_901", {1, 2}},
    {"treug_5_902", {1, 2}},
    {"treug_6_903", {1, 2}},
    {"treug_7_904", {1, 2}},
    {"treug_8_905", {1, 2}},
    {"treug_9_906", {1, 2}},
    {"treug_10_907", {1, 2}},
    {"treug_11_908", {1, 2}},
    {"treug_12_909", {1, 2}},
    {"treug_13_897", {1, 2}},
    {"gnorp_art_m_913", {1, 76}},
    {"hint_all35_917", platform::StopFrames::every()},
    {"selvra_smeh_mm_919", {50}},
});

GNORP_LEVEL_CLASS(Level35, 35);
