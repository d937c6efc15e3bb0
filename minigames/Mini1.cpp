#include "minigames/Mini1.h"

#include "core/Int32.h"
#include "core/Zvuki.h"
#include "platform/MovieClip.h"
#include "shell/Captions.h"

#include <cmath>
#include <string>

using platform::Event;
using platform::MouseEvent;

namespace {
constexpr int kHoles = 12;
constexpr int kAppearances = 10;
constexpr int kLoop = loop::smg1_fon;
constexpr int kRise = third::smg1_out;
constexpr int kDown = promo::smg1_in;
constexpr int kStrike = promo::smg1_molot;
constexpr int kSquash = promo::smg1_bum;

// Steps of the listener table.
constexpr int kHoleTaps = 0;   // the holes: wired when the first round starts, kept through every replay
constexpr int kRound = 1;      // the frame handler of a running round
constexpr const char* kHolePaths[kHoles] = {"mg.tr1", "mg.tr2", "mg.tr3", "mg.tr4",  "mg.tr5",  "mg.tr6",
                                            "mg.tr7", "mg.tr8", "mg.tr9", "mg.tr10", "mg.tr11", "mg.tr12"};
} // namespace

Mini1::Mini1(platform::DisplayObjectContainer* container)
{
    buildClip(container, "minigame1");
    VYBOR_AND_START(0);
    Zvuki::GAME_DOP_CH(kLoop);
}

AllMini::Listeners Mini1::listeners()
{
    Listeners rows;
    for (const char* path : kHolePaths) rows.push_back({path, MouseEvent::MOUSE_DOWN, &Mini1::clicking, kHoleTaps});
    rows.push_back({nullptr, Event::ENTER_FRAME, &Mini1::render1, kRound});
    return rows;
}

platform::MovieClip& Mini1::hole(int k) const
{
    return mg().clip("tr" + std::to_string(k));
}

platform::MovieClip& Mini1::hammer(int k) const
{
    return mg().clip("mol" + std::to_string(k));
}

int Mini1::nextWait(int from)
{
    return static_cast<int>(std::floor(platform::Math::random() * 20)) + from;
}

void Mini1::REAL_START_MINIGAME()
{
    arm(kHoleTaps);
    startRound();
    AllMini::REAL_START_MINIGAME();
}

void Mini1::startRound()
{
    otchet = nextWait(-10);
    round_ = appearances();
    arm(kRound);
}

// The counter advances on every frame of a round, through negative values and 0; the rows name the value
// after the step. A figure rises at 50 and can be hit for T frames; unhit, it goes down 5 frames after its
// window closes and the next wait begins 5 frames later. A hit moves the counter to 1500: the squash 5 frames
// after it, the figure down 25 frames after it. After the tenth appearance the counter waits from 1000 and the
// round ends at 1025.
CheckpointTable Mini1::appearances()
{
    const int T = _arrTime.at(static_cast<std::size_t>(DIFFICULTY));
    return {{
        {50,
         [this] {
             nomer_hom = static_cast<int>(randomIndex(kHoles)) + 1;
             hole(nomer_hom).gotoAndPlay(2);
             Zvuki::DOP_CH_3(kRise);
             _moznoBit = true;
         }},
        {50 + T, [this] { _moznoBit = false; }},
        {55 + T,
         [this] {
             hole(nomer_hom).gotoAndPlay(7);
             Zvuki::PLAY_PROMO(kDown);
             nomer_hom = 0;
         }},
        {60 + T,
         [this] {
             ++num_shows;
             otchet = num_shows >= kAppearances ? 1000 : nextWait(-10);
         }},
        {1025, [this] { KONEC_POKAZA(); }},
        {1505,
         [this] {
             hole(nomer_hom).gotoAndStop(12);
             Zvuki::STOP_3();
             Zvuki::PLAY_PROMO(kSquash);
         }},
        {1525,
         [this] {
             hole(nomer_hom).gotoAndPlay(13);
             ++num_shows;
             otchet = num_shows > kAppearances - 1 ? 1000 : nextWait(10);
         }},
    }};
}

void Mini1::render1(Event&)
{
    round_.reach(++otchet);
    coolDown_.advance();
}

void Mini1::clicking(MouseEvent& e)
{
    if (udar_int != 0) return;
    int k = 1;
    while (k <= kHoles && e.currentTarget != &hole(k)) ++k;
    if (k > kHoles) return;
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
    hammer(n).gotoAndPlay(2);
    Zvuki::PLAY_PROMO(kStrike);
    udar_int = 100;
}

void Mini1::KONEC_POKAZA()
{
    disarm(kRound);
    // With the frame handler gone the cool-down never ends: every later tap is ignored.
    udar_int = 100;
    NUMBER_FOR_ADS = popal;
    FINISH_MINIGAME(SCORED);
}

void Mini1::RESET_RESULTS()
{
    GNORPARS = 0;
    CHANGE_SCORE(0);
    for (int k = 1; k <= kHoles; ++k) hole(k).gotoAndStop(1);
    num_shows = 0;
    udar_int = 0;
    nomer_hom = 0;
    popal = 0;
    _moznoBit = true;
    AllMini::RESET_RESULTS();
}

void Mini1::TRY_AGAIN_MINIGAME()
{
    startRound();
    AllMini::TRY_AGAIN_MINIGAME();
}

void Mini1::cleanUpBeforeRemoving()
{
    GNORPARS = 0;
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
