#include "levels/Level24.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level24::Level24(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl24");
}

AllLevels::Zones Level24::zones()
{
    return {
        {"z_nokla", &Level24::clickNokla, START | AT_REST},
        {"z_ifon", &Level24::clickIfon, START | AT_REST},
        {"z_blender", &Level24::clickBlender, AT_REST},
    };
}

void Level24::clickNokla(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST <= 2) {
        sprite()("noklaphone").gotoAndStop(SOST + 1);
        Zvuki::PLAY_PROMO(promo::s24_open1 - 1 + SOST);
        otchet = 100;
        hintStep(0);
    } else {
        disarm("z_nokla");
        sprite()("noklaphone").gotoAndPlay(4);
        Zvuki::PLAY_PROMO(promo::s24_nokladrop);
        otchet = 200;
        // The new phone's zone keeps its hand cursor until it is tapped: that tells which step comes next.
        hintStep(sprite().child("z_ifon").buttonMode ? 1 : 2);
    }
}

void Level24::clickIfon(MouseEvent&)
{
    disarm("z_ifon");
    sprite()("her").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s24_ifondrop);
    sprite()("blender")("tel2").gotoAndPlay(2);
    otchet = 100;
    arm("z_blender");
    if (SOST == 3) hintStep(2);
}

void Level24::clickBlender(MouseEvent&)
{
    const int before = r1;
    r1 = r1 + 1;
    if (before == 0) {
        sprite()("blender").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s24_blendclose);
        otchet = 100;
        // Closing the lid shuts the old phone out for good.
        disarm("z_nokla");
        if (SOST > 2) {
            hintStep(2);
        } else {
            closeHints();
        }
        return;
    }
    Zvuki::PLAY_PROMO(promo::s24_blend1);
    if (r1 + SOST == 5) {
        sprite()("blender").gotoAndStop(14);
        startClosing(1500);
    } else {
        sprite()("blender").gotoAndStop(11);
        startClosing(500);
    }
}

AllLevels::Checkpoints Level24::checkpoints()
{
    return {
        restAt(120),
        restAt(250),
        {226, [this] { sprite()("blender")("tel1").gotoAndPlay(2); }},
        {575, [this] {
             sprite()("blender").gotoAndStop(12);
             Zvuki::PLAY_PROMO(promo::s24_blend2);
         }},
        {650, [this] { sprite()("blender").gotoAndStop(13); }},
        {670, [this] {
             sprite()("her").gotoAndPlay(21);
             Zvuki::PLAY_PROMO(promo::s24_hersmeh);
         }},
        {740, [this] { endWith(AllEvents::LOOSE); }},
        {1575, [this] {
             sprite()("blender").gotoAndStop(15);
             Zvuki::PLAY_PROMO(promo::s24_blend3);
         }},
        {1650, [this] {
             sprite()("explosion").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s24_blow);
         }},
        {1671, [this] { sprite().gotoAndStop(2); }},
        {1751, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"_3310_630", {1, 2, 3, 32}},
    {"lvl24", {1, 2}},
    {"muzhik_full_619", {1, 20, 70}},
    {"blender_622", {1, 10, 11, 12, 13, 14, 15}},
    {"tel1_fall_623", {1, 7}},
    {"tel2_fall_624", {1, 9}},
    {"blow_m_631", {1, 26}},
    {"hint_all24_632", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level24, 24);
