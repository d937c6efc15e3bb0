#include "levels/Level37.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::Event;
using platform::MouseEvent;

namespace {
// The things by step; each has the same name on the magician, on his portrait and on the Gnorp.
constexpr const char* THINGS[] = {"eyes", "kepka", "boroda"};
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
    r1 = 100;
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
        t.gotoAndStop(2);
        sprite()("morvik")("morvik2")("morvik2_m")(name).gotoAndStop(2);
        sprite()("gnorp")(name).gotoAndStop(2);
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
    startClosing(100);
    sprite()("morvik").gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s37_magic1);
}

void Level37::clickGnorp(MouseEvent&)
{
    if (SOST > 2) {
        startClosing(1000);
        sprite()("gnorp").gotoAndPlay(2);
        return;
    }
    sprite()("gnorp")("boroda").gotoAndStop(6);
    Zvuki::PLAY_PROMO(promo::s37_smehshort);
    otchet = 500;
}

AllLevels::Checkpoints Level37::checkpoints()
{
    return {
        {200, [this] {
             sprite()("gnorp")("magic").gotoAndPlay(2);
             thing().visible = true;
             sprite()("morvik").gotoAndStop(1);
             Zvuki::PLAY_PROMO(promo::s37_magic11);
         }},
        {210, [this] { sprite()("gnorp").gotoAndStop(11); }},
        {250, [this] { endWith(AllEvents::LOOSE); }},
        {525, [this] {
             sprite()("gnorp")("boroda").gotoAndStop(1);
             otchet = 0;
         }},
        {1010, [] { Zvuki::PLAY_PROMO(promo::s37_magic2); }},
        {1110, [this] { sprite()("morvik")("magic").gotoAndPlay(2); }},
        {1120, [this] {
             sprite()("morvik").gotoAndStop(3);
             sprite()("gnorp").gotoAndStop(1);
             Zvuki::PLAY_PROMO(promo::s37_magic22);
         }},
        {1140, [this] {
             sprite()("gnorp")("boroda").gotoAndStop(3);
             Zvuki::PLAY_PROMO(promo::s37_smehlong);
         }},
        {1210, [this] { endWith(AllEvents::WIN); }},
    };
}

// The quick-tap window closes on the 15th frame after the press.
AllLevels::Counters Level37::counters()
{
    return {
        {&r1, 115},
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
