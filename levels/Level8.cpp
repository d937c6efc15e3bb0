#include "levels/Level8.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start. The blast runs from
// kBareBlast without the helmet on her head, from kHelmetBlast with it.
constexpr int kHerTapped = 100;
constexpr int kBareBlast = 1000;
constexpr int kHelmetBlast = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kWinningOutro{"lvl8", "outro"};
const platform::FrameName kHeadRests{"her_head_264", "rest"};
const platform::FrameName kHeadWearsHelmet{"her_head_264", "wears_helmet"};
const platform::FrameName kHeadLaughs{"her_head_264", "laughs"};
const platform::FrameName kHeadScreams{"her_head_264", "screams"};
const platform::FrameName kHelmetOnHead{"shlem_271", "on_head"};
const platform::FrameName kRecorderBlasts{"magnitophone_m_261", "blasts"};
const platform::FrameName kWhiteFlashes{"flash_hs_white_273", "flashes"};
}

Level8::Level8(platform::DisplayObjectContainer* container)
    : _startX{923, 72}
{
    buildScene(container, "lvl8");
    arm("z_her");
    arm("z_mafon");
    arm("helmet");
    arm(SCENE);
    KEYS_START(1);
}

AllLevels::Zones Level8::zones()
{
    return {
        {"z_her", &Level8::clickHER, AT_REST},
        {"z_mafon", &Level8::clickMafon, AT_REST},
        {"helmet", &Level8::clickHelmet, AT_REST},
        {SCENE, &Level8::upping, Zone::On::Release},
    };
}

void Level8::clickHER(MouseEvent&)
{
    sprite()("her")("head").gotoAndStop(kHeadLaughs);
    Zvuki::PLAY_PROMO(promo::s08_hersmeh);
    otchet = kHerTapped;
}

void Level8::clickHelmet(MouseEvent&)
{
    _moving = true;
    sprite()("helmet").startDrag(false);
}

// The drop is judged by where the helmet itself landed, not by the pointer.
void Level8::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    auto& helmet = sprite()("helmet");
    helmet.stopDrag();
    if (helmet.x > 850 && helmet.x < 950 && helmet.y > 250 && helmet.y < 320) {
        disarm("helmet");
        disarm(SCENE);
        disarm("z_her");
        sprite()("her")("head").gotoAndStop(kHeadWearsHelmet);
        Zvuki::PLAY_PROMO(promo::s08_wow);
        SOST = 1;
        hintStep(1);
        helmet.gotoAndStop(kHelmetOnHead);
    } else {
        helmet.x = _startX.x;
        helmet.y = _startX.y;
    }
}

void Level8::clickMafon(MouseEvent&)
{
    closeHints();
    DEL_LIS();
    Zvuki::STOP_MUSIC();
    sprite()("mafon").gotoAndStop(kRecorderBlasts);
    Zvuki::PLAY_PROMO(promo::s08_gnorpshake);
    otchet = SOST == 1 ? kHelmetBlast : kBareBlast;
}

AllLevels::Checkpoints Level8::checkpoints()
{
    return {
        {kHerTapped + 25, [this] {
             sprite()("her")("head").gotoAndStop(kHeadRests);
             otchet = 0;
         }},
        {kBareBlast + 50, [this] {
             sprite()("flashwhite").gotoAndPlay(kWhiteFlashes);
             Zvuki::CHANGE_FON_MUSIC(music::s08_fon2);
             sprite()("her")("head").gotoAndStop(kHeadScreams);
         }},
        {kBareBlast + 250, [this] { endWith(AllEvents::LOOSE); }},
        {kHelmetBlast + 50, [this] {
             sprite()("flashwhite").gotoAndPlay(kWhiteFlashes);
             sprite().gotoAndStop(kWinningOutro);
             Zvuki::CHANGE_FON_MUSIC(music::s08_fon3);
         }},
        {kHelmetBlast + 250, [this] { endWith(AllEvents::WIN); }},
    };
}

void Level8::DEL_LIS()
{
    AllLevels::DEL_LIS();
    // A release the scene never received (over the overlay, say) leaves the helmet dragging; with its
    // release listener gone nothing would ever drop it, so a running drag ends here, where the helmet is.
    if (_moving) {
        _moving = false;
        sprite()("helmet").stopDrag();
    }
}

GNORP_STOP_SYMBOLS({
    {"lvl8", {1, 2}},
    {"duck2_found_272", {1, 75}},
    {"flash_hs_white_273", {1, 18}},
    {"her_head_264", platform::StopFrames::every()},
    {"hint_all8_274", platform::StopFrames::every()},
    {"magnitophone_m_261", {1, 2}},
    {"shlem_271", {1, 2}},
});

GNORP_LEVEL_CLASS(Level8, 8);
