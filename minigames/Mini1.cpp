#include "minigames/Mini1.h"

#include "core/Int32.h"
#include "core/Zvuki.h"
#include "platform/MovieClip.h"
#include "shell/Captions.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::Event;
using platform::MouseEvent;

namespace {
constexpr int kHoles = 12;
constexpr int kAppearances = 10;
constexpr int kLoop = 20;      // smg1_fon
constexpr int kRise = 9;       // smg1_out, third channel
constexpr int kDown = 340;     // smg1_in
constexpr int kStrike = 341;   // smg1_molot
constexpr int kSquash = 342;   // smg1_bum
} // namespace

Mini1::Mini1(platform::DisplayObjectContainer* container)
{
    buildClip(container, "minigame1");
    VYBOR_AND_START(0);
    Zvuki::GAME_DOP_CH(kLoop);
}

int Mini1::nextWait(int from)
{
    return static_cast<int>(std::floor(platform::Math::random() * 20)) + from;
}

void Mini1::REAL_START_MINIGAME()
{
    auto& field = mg();
    _arrHom.clear();
    _arrMol.clear();
    for (int k = 1; k <= kHoles; ++k) _arrHom.push_back(&field.clip("tr" + std::to_string(k)));
    for (int k = 1; k <= kHoles; ++k) _arrMol.push_back(&field.clip("mol" + std::to_string(k)));
    for (auto* hole : _arrHom) hole->addEventListener(MouseEvent::MOUSE_DOWN, this, &Mini1::clicking);
    otchet = nextWait(-10);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Mini1::render1);
    AllMini::REAL_START_MINIGAME();
}

// Advances on every frame of a round, through negative values and 0; the rows name the value after the step.
void Mini1::render1(Event&)
{
    const int T = _arrTime.at(static_cast<std::size_t>(DIFFICULTY));
    const int at = ++otchet;
    if (at == 50) {
        nomer_hom = static_cast<int>(randomIndex(kHoles)) + 1;
        _arrHom.at(static_cast<std::size_t>(nomer_hom - 1))->gotoAndPlay(2);
        Zvuki::DOP_CH_3(kRise);
        _moznoBit = true;
    } else if (at == 50 + T) {
        _moznoBit = false;
    } else if (at == 55 + T) {
        _arrHom.at(static_cast<std::size_t>(nomer_hom - 1))->gotoAndPlay(7);
        Zvuki::PLAY_PROMO(kDown);
        nomer_hom = 0;
    } else if (at == 60 + T) {
        ++num_shows;
        otchet = num_shows >= kAppearances ? 1000 : nextWait(-10);
    } else if (at == 1025) {
        KONEC_POKAZA();
    } else if (at == 1505) {
        _arrHom.at(static_cast<std::size_t>(nomer_hom - 1))->gotoAndStop(12);
        Zvuki::STOP_3();
        Zvuki::PLAY_PROMO(kSquash);
    } else if (at == 1525) {
        _arrHom.at(static_cast<std::size_t>(nomer_hom - 1))->gotoAndPlay(13);
        ++num_shows;
        otchet = num_shows > kAppearances - 1 ? 1000 : nextWait(10);
    }
    // The hammer's cool-down; its end re-opens a figure whose hit window a miss has just closed.
    if (udar_int > 0 && ++udar_int == 120) {
        udar_int = 0;
        if (!_moznoBit) _moznoBit = true;
    }
}

void Mini1::clicking(MouseEvent& e)
{
    if (udar_int != 0) return;
    const auto it = std::find(_arrHom.begin(), _arrHom.end(), e.currentTarget);
    if (it == _arrHom.end()) return;
    const int k = static_cast<int>(it - _arrHom.begin()) + 1;
    UDAR_MOLOTKOM(k);
    if (k == nomer_hom && _moznoBit && otchet <= 199 && otchet >= 50) {
        _moznoBit = false;
        ++popal;
        GNORPARS = toInt32(double(popal) * _arrGnorpars.at(static_cast<std::size_t>(DIFFICULTY)));
        CHANGE_SCORE(GNORPARS);
        otchet = 1500;
        udar_int = 90;
    }
}

void Mini1::UDAR_MOLOTKOM(int n)
{
    _arrMol.at(static_cast<std::size_t>(n - 1))->gotoAndPlay(2);
    Zvuki::PLAY_PROMO(kStrike);
    udar_int = 100;
}

void Mini1::KONEC_POKAZA()
{
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Mini1::render1);
    // With the frame handler gone the cool-down never ends: every later tap is ignored.
    udar_int = 100;
    NUMBER_FOR_ADS = popal;
    FINISH_MINIGAME(SCORED);
}

void Mini1::RESET_RESULTS()
{
    GNORPARS = 0;
    CHANGE_SCORE(0);
    for (auto* hole : _arrHom) hole->gotoAndStop(1);
    num_shows = 0;
    udar_int = 0;
    nomer_hom = 0;
    popal = 0;
    _moznoBit = true;
    AllMini::RESET_RESULTS();
}

void Mini1::TRY_AGAIN_MINIGAME()
{
    otchet = nextWait(-10);
    sprite().addEventListener(Event::ENTER_FRAME, this, &Mini1::render1);
    AllMini::TRY_AGAIN_MINIGAME();
}

void Mini1::cleanUpBeforeRemoving()
{
    if (!_arrHom.empty()) {
        for (auto* hole : _arrHom) hole->removeEventListener(MouseEvent::MOUSE_DOWN, this, &Mini1::clicking);
        _arrHom.clear();
    }
    GNORPARS = 0;
    _arrMol.clear();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Mini1::render1);
    Zvuki::STOP_3();
    AllMini::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOLS({
    // The game clip: played from 2 it opens (10), from 11 it closes and comes back to rest at 1.
    {"minigame1", {1, 10}},
    {"mg1_1166", {1}},
    // A hole: from 2 the figure rises (6), from 7 it goes down (11), 12 squashed, from 13 back to 1.
    {"mg1_her_out_1169", {1, 6, 11, 12}},
    {"gnorp_waka_norm_1170", {1}},
    {"mg1_gnorphead1_m_1171", {25}},
    {"gnorp_waka_razdavlen_1173", {1}},
    // A hammer: from 2 it swings once and comes back to rest at 1.
    {"molotok_active_1174", {1}},
});
[[maybe_unused]] static const bool mini1Captions = registerLanguageCaptions({"mg1title_text_1168"});
