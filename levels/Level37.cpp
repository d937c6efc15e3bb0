#include "levels/Level37.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::Event;
using platform::MouseEvent;

namespace {
// The things by step; each has the same name on the magician, on his portrait and on the Gnorp.
constexpr const char* THINGS[] = {"eyes", "kepka", "boroda"};
// Where the handlers set the counters; each sequence's rows count from its start.
constexpr int kMagiciansTrick = 100;
constexpr int kGnorpChuckles = 500;
constexpr int kWinningTrick = 1000;
constexpr int kQuickTapStart = 100;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kMagicianRests{"morvik_976", "rest"};
const platform::FrameName kMagicianCastsTrick{"morvik_976", "casts_trick"};
const platform::FrameName kMagicianTricked{"morvik_976", "tricked"};
const platform::FrameName kMagicianCloudPuffs{"oblachko_magia2_985", "puffs"};
const platform::FrameName kMagicGnorpRests{"gnorp_mag_959", "rest"};
const platform::FrameName kMagicGnorpStartsTrick{"gnorp_mag_959", "starts_trick"};
const platform::FrameName kMagicGnorpBewitched{"gnorp_mag_959", "bewitched"};
const platform::FrameName kMagicGnorpCloudPuffs{"oblachko_magia2_969", "puffs"};
const platform::FrameName kBeardlessGnorpRests{"gnorp_rot_961", "rest"};
const platform::FrameName kBeardedGnorpLaughsLong{"gnorp_rot_961", "laughs_long"};
const platform::FrameName kBeardlessGnorpLaughsShort{"gnorp_rot_961", "laughs_short"};
// Each thing by step as it moves over: taken from the magician, gone from his portrait, worn by the Gnorp.
const platform::FrameName kThingTaken[] = {
    {"eyes2_980", "taken"}, {"kepka2_979", "taken"}, {"boroda2_981", "taken"}};
const platform::FrameName kThingGoneFromPortrait[] = {
    {"mvq_glaza_982", "gone"}, {"mvq_kepka_984", "gone"}, {"mvq_boroda_983", "gone"}};
const platform::FrameName kThingWorn[] = {
    {"gnorp_glaza_966", "worn"}, {"mvq_kepka_gnorp_968", "worn"}, {"gnorp_rot_961", "beard_worn"}};
} // namespace

Level37::Level37(platform::DisplayObjectContainer* container)
    : _startX{456, 278, 494}
    , _startY{402, 310, 521}
    , _ar1{830, 1020, 420, 590}
    , _ar2{630, 830, 370, 630}
    , _ar3{790, 1060, 350, 570}
{
    buildScene(container, "lvl37");
    arm("z_morvik");
    arm(SCENE);
    arm("z_gnorp");
}

AllLevels::Zones Level37::zones()
{
    return {
        {"z_morvik", &Level37::clickMorvik, AT_REST},
        {SCENE, &Level37::upping, Zone::On::Release},
        {"z_gnorp", &Level37::clickGnorp, AT_REST},
    };
}

platform::MovieClip& Level37::thing() const
{
    return sprite()("morvik")(THINGS[SOST]);
}

// Whatever part of the magician is pressed, the thing due next follows the finger, keeping its offset.
void Level37::clickMorvik(MouseEvent&)
{
    _moving = true;
    r1 = kQuickTapStart;
    thing().startDrag(false);
}

// The drop is judged by where the thing itself landed; a miss goes home, and a miss that ends a quick tap
// is the magician's cue for his own trick.
void Level37::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    auto& t = thing();
    t.stopDrag();
    const auto& box = SOST == 0 ? _ar1 : SOST == 1 ? _ar2 : _ar3;
    if (t.x > box[0] && t.x < box[1] && t.y > box[2] && t.y < box[3]) {
        const char* name = THINGS[SOST];
        t.gotoAndStop(kThingTaken[SOST]);
        sprite()("morvik")("morvik2")("morvik2_m")(name).gotoAndStop(kThingGoneFromPortrait[SOST]);
        sprite()("gnorp")(name).gotoAndStop(kThingWorn[SOST]);
        SOST = SOST + 1;
        hintStep(SOST == 3 ? 1 : 0);
        Zvuki::PLAY_PROMO(promo::s37_wow);
        if (SOST == 3) {
            disarm(SCENE);
            disarm("z_morvik");
        }
        return;
    }
    t.x = _startX[SOST];
    t.y = _startY[SOST];
    if (r1 >= 1) {
        t.visible = false;
        LOOSE();
    }
}

void Level37::LOOSE()
{
    startClosing(kMagiciansTrick);
    sprite()("morvik").gotoAndStop(kMagicianCastsTrick);
    Zvuki::PLAY_PROMO(promo::s37_magic1);
}

void Level37::clickGnorp(MouseEvent&)
{
    if (SOST > 2) {
        startClosing(kWinningTrick);
        sprite()("gnorp").gotoAndPlay(kMagicGnorpStartsTrick);
        return;
    }
    sprite()("gnorp")("boroda").gotoAndStop(kBeardlessGnorpLaughsShort);
    Zvuki::PLAY_PROMO(promo::s37_smehshort);
    otchet = kGnorpChuckles;
}

AllLevels::Checkpoints Level37::checkpoints()
{
    return {
        {kMagiciansTrick + 100, [this] {
             sprite()("gnorp")("magic").gotoAndPlay(kMagicGnorpCloudPuffs);
             thing().visible = true;
             sprite()("morvik").gotoAndStop(kMagicianRests);
             Zvuki::PLAY_PROMO(promo::s37_magic11);
         }},
        {kMagiciansTrick + 110, [this] { sprite()("gnorp").gotoAndStop(kMagicGnorpBewitched); }},
        {kMagiciansTrick + 150, [this] { endWith(AllEvents::LOOSE); }},
        {kGnorpChuckles + 25, [this] {
             sprite()("gnorp")("boroda").gotoAndStop(kBeardlessGnorpRests);
             otchet = 0;
         }},
        {kWinningTrick + 10, [] { Zvuki::PLAY_PROMO(promo::s37_magic2); }},
        {kWinningTrick + 110, [this] { sprite()("morvik")("magic").gotoAndPlay(kMagicianCloudPuffs); }},
        {kWinningTrick + 120, [this] {
             sprite()("morvik").gotoAndStop(kMagicianTricked);
             sprite()("gnorp").gotoAndStop(kMagicGnorpRests);
             Zvuki::PLAY_PROMO(promo::s37_magic22);
         }},
        {kWinningTrick + 140, [this] {
             sprite()("gnorp")("boroda").gotoAndStop(kBeardedGnorpLaughsLong);
             Zvuki::PLAY_PROMO(promo::s37_smehlong);
         }},
        {kWinningTrick + 210, [this] { endWith(AllEvents::WIN); }},
    };
}

// The quick-tap window closes on the 15th frame after the press.
AllLevels::Counters Level37::counters()
{
    return {
        {&r1, kQuickTapStart + 15},
    };
}

void Level37::DEL_LIS()
{
    AllLevels::DEL_LIS();
    // A release the scene never received (over the overlay, say) leaves the thing dragging; with the release
    // listener gone nothing would ever drop it, so a running drag ends here, where the thing is.
    if (_moving) {
        _moving = false;
        thing().stopDrag();
    }
}

GNORP_STOP_SYMBOLS({
    {"gnorp_mag_959", {1, 10, 11}},
    {"gnorp_rot_961", platform::StopFrames::every()},
    {"gnorp_smeh_m_962", {50}},
    {"gnorp_glaza_966", {1, 2}},
    {"mvq_kepka_gnorp_968", {1, 2}},
    {"oblachko_magia2_969", {1, 17}},
    {"morvik_976", {1, 2, 3}},
    {"kepka2_979", {1, 2}},
    {"eyes2_980", {1, 2}},
    {"boroda2_981", {1, 2}},
    {"mvq_glaza_982", {1, 2}},
    {"mvq_boroda_983", {1, 2}},
    {"mvq_kepka_984", {1, 2}},
    {"oblachko_magia2_985", {1, 17}},
    {"hint_all37_988", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level37, 37);
