#include "levels/Level16.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level16::Level16(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl16");
}

AllLevels::Zones Level16::zones()
{
    return {
        {"z_gnorp", &Level16::clickGnorp, START | AT_REST},
        {"z_veg1", &Level16::click1, START | AT_REST},
        {"z_veg2", &Level16::click2, START | AT_REST},
        {"z_veg3", &Level16::click3, START | AT_REST},
        {"z_miska", &Level16::clickMiska},
        {"z_but", &Level16::clickBut, AT_REST},
    };
}

// A vegetable is still to chop while its zone keeps the hand cursor.
bool Level16::stillToChop(std::string_view zone) const
{
    return sceneChild(zone).buttonMode;
}

void Level16::chop(std::string_view zone, int gnorpFrame, int start)
{
    disarm(zone);
    sprite()("gnorp").gotoAndStop(gnorpFrame);
    SOST += 1;
    Zvuki::PLAY_PROMO(promo::s16_rubim);
    otchet = start;
}

// Each hint points at the next vegetable still to chop in the order 1, 2, 3, then at the bowl; a vegetable
// chopped out of that order leaves the hint where it was.
void Level16::click1(MouseEvent&)
{
    chop("z_veg1", 2, 100);
    if (stillToChop("z_veg2")) {
        hintStep(1);
    } else if (stillToChop("z_veg3")) {
        hintStep(2);
    } else {
        hintStep(3);
    }
}

void Level16::click2(MouseEvent&)
{
    chop("z_veg2", 3, 300);
    if (stillToChop("z_veg1")) return;
    if (stillToChop("z_veg3")) {
        hintStep(2);
    } else {
        hintStep(3);
    }
}

void Level16::click3(MouseEvent&)
{
    chop("z_veg3", 4, 500);
    if (stillToChop("z_veg1") || stillToChop("z_veg2")) return;
    hintStep(3);
}

void Level16::clickGnorp(MouseEvent&)
{
    if (SOST <= 3) {
        sprite()("gnorp")("rot").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s16_gnorpsmeh);
        return;
    }
    sprite()("gnorp").gotoAndPlay(6);
    disarm("z_gnorp");
    Zvuki::PLAY_PROMO(promo::s16_sopla);
    otchet = 1500;
    hintStep(3);
}

// The bowl is live only while the level is idle, so it needs no test of the counter.
void Level16::clickMiska(MouseEvent&)
{
    if (SOST == 3) {
        disarm("z_miska");
        sprite()("gnorp").gotoAndStop(5);
        Zvuki::PLAY_PROMO(promo::s16_vegefly);
        otchet = 1000;
        hintStep(4);
    } else if (SOST == 5) {
        disarm("z_miska");
        sprite()("gnorp").gotoAndPlay(26);
        Zvuki::PLAY_PROMO(promo::s16_sopla2);
        otchet = 1700;
        hintStep(5);
    }
}

void Level16::clickBut(MouseEvent&)
{
    if (SOST == 6) {
        Zvuki::PLAY_PROMO(promo::s16_win);
        sprite()("pellam").gotoAndPlay(28);
        startClosing(2500);
    } else {
        sprite()("pellam").gotoAndPlay(11);
        Zvuki::PLAY_PROMO(promo::s16_lose);
        startClosing(2000);
    }
}

AllLevels::Checkpoints Level16::checkpoints()
{
    auto choppingDone = [this] {
        sprite()("gnorp").gotoAndStop(1);
        otchet = 0;
        if (SOST == 3) arm("z_miska");
    };
    auto gnorpLaughs = [this] {
        sprite()("gnorp")("rot").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s16_gnorpsmeh);
    };
    return {
        {135, [this] { sprite()("gnorp")("vege1").gotoAndPlay(2); }},
        {150, choppingDone},
        {350, choppingDone},
        {550, choppingDone},
        {335, [this] { sprite()("gnorp")("vege2").gotoAndPlay(2); }},
        {535, [this] { sprite()("gnorp")("vege3").gotoAndPlay(2); }},
        {1015, [this] { sprite()("salat").gotoAndPlay(2); }},
        {1055, [this] {
             sprite()("pellam").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s16_ok);
         }},
        {1065, [this] {
             otchet = 0;
             SOST = 4;
             arm("z_but");
         }},
        {1520, [this] {
             SOST = 5;
             otchet = 0;
             arm("z_miska");
         }},
        {1730, gnorpLaughs},
        {1750, [this] {
             otchet = 0;
             SOST = 6;
         }},
        {2020, [this] { sprite()("gnorp")("rot").gotoAndStop(52); }},
        {2060, [this] { endWith(AllEvents::LOOSE); }},
        {2570, gnorpLaughs},
        {2640, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl16", {1}},
    {"gnorp_povar_459", {1, 2, 3, 4, 5, 25, 40}},
    {"gnorp_rot_m_461", {1, 51, 52}},
    {"vege1_463", {1, 10}},
    {"vege2_464", {1, 10}},
    {"vege3_465", {1, 10}},
    {"salat_miska_458", {1, 26, 27}},
    {"shef_full_454", {1, 10, 27, 44}},
    {"pellam_ok_456", {60}},
    {"food_flyout_469", {37}},
    {"hint_all16_476", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level16, 16);
