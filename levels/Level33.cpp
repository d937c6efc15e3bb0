#include "levels/Level33.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level33::Level33(platform::DisplayObjectContainer* container)
    : _startX{480, 233}
{
    buildScene(container, "lvl33");
    arm("z_krab");
    arm("z_ventil");
    arm("z_vlogger");
    arm("z_jump");
    arm("z_her");
    arm(SCENE);
}

AllLevels::Zones Level33::zones()
{
    return {
        {"z_krab", &Level33::clickKrab},
        {"z_ventil", &Level33::clickVentil, AT_REST},
        {"z_vlogger", &Level33::clickVlogger, AT_REST},
        {"z_jump", &Level33::clickJump, AT_REST},
        {"z_her", &Level33::clickHer},
        {SCENE, &Level33::upping, Zone::On::Release},
    };
}

void Level33::CLICK_FUNCTION()
{
    SOST += 1;
    Zvuki::PLAY_PROMO(promo::s33_jump);
    sprite()("her").gotoAndPlay(_boo ? 56 : 41);
    if (SOST >= 5) {
        startClosing(_boo ? 1300 : 800);
    } else {
        otchet = _boo ? 1100 : 600;
    }
}

// The woman answers while idle and in the first 15 frames of a jump, before the vlogger laughs; a press
// there restarts the jump.
void Level33::clickHer(MouseEvent&)
{
    const bool jumpStarting = (otchet >= 600 && otchet <= 614) || (otchet >= 1100 && otchet <= 1114);
    if (otchet != 0 && !jumpStarting) return;
    if (_boo) {
        CLICK_FUNCTION();
        return;
    }
    _moving = true;
    sprite()("her").startDrag(false);
}

// A drop on the magic spot transforms her; any other release, a plain tap included, is a jump.
void Level33::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    auto& her = sprite()("her");
    her.stopDrag();
    if (her.x > -45 && her.x < 190 && her.y > 375 && her.y < 550) {
        SOST = 0;
        _boo = true;
        disarm(SCENE);
        disarm("z_ventil");
        her.gotoAndStop(67);
        her("magic").gotoAndPlay(2);
        sprite()("vlogger")("magic").gotoAndPlay(2);
        Zvuki::PLAY_PROMO(promo::s33_magic);
        otchet = 2000;
        hintStep(1);
    } else {
        CLICK_FUNCTION();
    }
    putHerHome();
}

void Level33::putHerHome()
{
    auto& her = sprite()("her");
    her.x = _startX.x;
    her.y = _startX.y;
}

void Level33::clickJump(MouseEvent&)
{
    CLICK_FUNCTION();
}

void Level33::clickVentil(MouseEvent&)
{
    sprite()("her").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s33_walk);
    otchet = 100;
}

void Level33::clickVlogger(MouseEvent&)
{
    if (_boo) {
        sprite()("vlogger").gotoAndStop(4);
        otchet = 300;
        Zvuki::PLAY_PROMO(promo::s33_gnorpsmeh1);
    } else {
        otchet = 400;
        sprite()("vlogger").gotoAndStop(2);
        Zvuki::PLAY_PROMO(promo::s33_hersmeh1);
    }
}

void Level33::clickKrab(MouseEvent&)
{
    disarm("z_krab");
    sprite()("krab").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s33_krab);
}

void Level33::DEL_LIS()
{
    AllLevels::DEL_LIS();
    // A release the scene never received (over the overlay, say) leaves her dragging; with the release
    // listener gone nothing would drop her, so a running drag ends here and she goes home as on a release.
    if (_moving) {
        _moving = false;
        sprite()("her").stopDrag();
        putHerHome();
    }
}

AllLevels::Checkpoints Level33::checkpoints()
{
    auto vloggerRests = [this](int frame) {
        return [this, frame] {
            sprite()("vlogger").gotoAndStop(frame);
            otchet = 0;
        };
    };
    auto vloggerLaughs = [this] {
        sprite()("vlogger").gotoAndStop(4);
        Zvuki::PLAY_PROMO(promo::s33_gnorpsmeh2);
    };
    return {
        restAt(150),
        {325, vloggerRests(3)},
        {1140, vloggerRests(3)},
        {2080, vloggerRests(3)},
        {425, vloggerRests(1)},
        {640, vloggerRests(1)},
        {615, [this] {
             sprite()("vlogger").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s33_hersmeh1);
         }},
        {812, [this] {
             sprite()("her").gotoAndStop(53);
             Zvuki::PLAY_PROMO(promo::s33_death);
         }},
        {832, [this] {
             sprite()("vlogger").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s33_hersmeh2);
         }},
        {882, [this] { sprite()("vlogger").gotoAndStop(1); }},
        {902, [this] { endWith(AllEvents::LOOSE); }},
        {1115, [this] {
             sprite()("vlogger").gotoAndStop(4);
             Zvuki::PLAY_PROMO(promo::s33_gnorpsmeh1);
         }},
        {1312, [this] {
             sprite()("her").gotoAndStop(66);
             Zvuki::PLAY_PROMO(promo::s33_death);
         }},
        {1332, vloggerLaughs},
        {2030, vloggerLaughs},
        {1382, [this] { sprite()("vlogger").gotoAndStop(3); }},
        {1402, [this] { endWith(AllEvents::WIN); }},
        {2010, [this] {
             sprite()("her").gotoAndStop(55);
             sprite()("vlogger").gotoAndStop(3);
         }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl33", {1}},
    {"krabik_m_849", {1, 71}},
    {"frame_vlogger_854", {1, 2, 3, 4}},
    {"oblachko_magia_856", {1, 17}},
    {"her_smeh_mm_858", {50}},
    {"gnorp_smeh_mm_861", {50}},
    {"kub_all_863", {1}},
    {"her_all_864", {1, 40, 52, 53, 54, 55, 65, 66, 67}},
    {"hint_all33_870", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level33, 33);
