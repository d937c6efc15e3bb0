#include "minigames/Mini4.h"

#include "core/Zvuki.h"
#include "platform/MovieClip.h"
#include "shell/Captions.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::Event;
using platform::MouseEvent;

namespace {
constexpr int kGame = 3;
constexpr int kLoop = loop::smg4_fon;
constexpr int kDig = promo::smg4_kop;
constexpr int kLaugh = promo::smg4_smeh;
constexpr int kTreasure = promo::smg4_treas;
constexpr int kFirstDig = 2;    // r1c3, under the shovel
// Cell frames: offered as the right neighbour, the left neighbour, the cell below.
constexpr int kOfferRight = 2;
constexpr int kOfferLeft = 3;
constexpr int kOfferBelow = 4;

// Frames of the Gnorp watching the dig: at rest; frightened by a trap; cheering a treasure, back to rest.
constexpr int kWatcherRest = 1;
constexpr int kWatcherFright = 2;
constexpr int kWatcherCheer = 3;

// Steps of the listener table.
constexpr int kReady = 0;     // the shovel, until the first dig
constexpr int kDigging = 1;   // from the first dig: the sequence handler and a tap anywhere on the game
} // namespace

// A trap from 100 (laugh at 119, end at 189), a dead end from 170, a treasure from 500 (pickup at 519, next
// offer at 539), empty ground from 1000 (next offer at 1019).
Mini4::Mini4(platform::DisplayObjectContainer* container)
    : dig_({
          {119,
           [this] {
               cell(CURRENT_JACH).clip("elem_all").clip("gnorpsmeh").gotoAndPlay(2);
               watcher().gotoAndStop(kWatcherFright);
               SOUND_SMEH();
           }},
          {189,
           [this] {
               DEL_LIS();
               FINISH_MINIGAME(SCORED);
           }},
          {519,
           [this] {
               cell(CURRENT_JACH).gotoAndPlay(14);
               watcher().gotoAndPlay(kWatcherCheer);
               SOUND_TREASURE();
               GNORPARS += TR_COST.at(static_cast<std::size_t>(DIFFICULTY - 1));
               CHANGE_SCORE(GNORPARS);
               NUMBER_FOR_ADS += 3;
           }},
          {539, [this] { offerNext(); }},
          {1019, [this] { offerNext(); }},
      })
{
    buildClip(container, "minigame4");
    watcher().gotoAndStop(kWatcherRest);
    VYBOR_AND_START(kGame);
    SOZDANIE_ELEMENTOV();
    Zvuki::GAME_DOP_CH(kLoop);
}

AllMini::Listeners Mini4::listeners()
{
    return {
        {"mg.lopata", MouseEvent::MOUSE_DOWN, &Mini4::clickLopata, kReady},
        {nullptr, Event::ENTER_FRAME, &Mini4::render1, kDigging},
        {nullptr, MouseEvent::MOUSE_DOWN, &Mini4::raskopka, kDigging},
    };
}

platform::MovieClip& Mini4::watcher() const { return mg().clip("gnorp"); }

platform::MovieClip& Mini4::cell(int i) const
{
    return mg().clip("r" + std::to_string(i / kColumns + 1) + "c" + std::to_string(i % kColumns + 1));
}

// The field for the difficulty of this moment: exactly the table's traps and treasures, never a trap under the
// first dig.
void Mini4::SOZDANIE_ELEMENTOV()
{
    const auto d = static_cast<std::size_t>(DIFFICULTY - 1);
    std::vector<int> L;
    _arrChisel.assign(kCells, EMPTY);
    for (int i = 0; i < kCells; ++i) {
        cell(i).clip("gro1").gotoAndStop(std::floor(std::min(3.0, platform::Math::random() * 3 + 1)));
        L.push_back(i);
    }
    for (int t = 0; t < STONE_ARR.at(d); ++t) {
        std::size_t p = randomIndex(L.size());
        if (L[p] == kFirstDig) p = p + 1 == L.size() ? 0 : p + 1;
        _arrChisel[static_cast<std::size_t>(L[p])] = TRAP;
        cell(L[p]).clip("elem_all").gotoAndStop(11);
        L.erase(L.begin() + static_cast<std::ptrdiff_t>(p));
    }
    for (int t = 0; t < TREASURE_ARR.at(d); ++t) {
        const std::size_t p = randomIndex(L.size());
        _arrChisel[static_cast<std::size_t>(L[p])] = TREASURE;
        cell(L[p]).clip("elem_all").gotoAndStop(std::min(3.0, std::floor(platform::Math::random() * 4)) + 2);
        L.erase(L.begin() + static_cast<std::ptrdiff_t>(p));
    }
    for (int i = 0; i < kCells; ++i) {
        if (_arrChisel[static_cast<std::size_t>(i)] != EMPTY) continue;
        const double r = platform::Math::random() * 15;
        if (r >= 5 && r < 10) cell(i).clip("elem_all").gotoAndStop(std::floor(r + 1));
    }
}

void Mini4::REAL_START_MINIGAME()
{
    arm(kReady);
    AllMini::REAL_START_MINIGAME();
}

void Mini4::TRY_AGAIN_MINIGAME()
{
    Mini4::REAL_START_MINIGAME();
    AllMini::TRY_AGAIN_MINIGAME();
}

void Mini4::RESET_RESULTS()
{
    mg().clip("lopata").gotoAndStop(1);
    mg().clip("pover").gotoAndStop(1);
    watcher().gotoAndStop(kWatcherRest);
    for (int i = 0; i < kCells; ++i) {
        cell(i).gotoAndStop(1);
        cell(i).clip("elem_all").gotoAndStop(1);
    }
    GNORPARS = 0;
    SOSEDI.clear();
    _arrChisel.clear();
    otchet = 0;
    CURRENT_JACH = 0;
    CHANGE_SCORE(0);
    NUMBER_FOR_ADS = 0;
    if (i1 == 510) SOZDANIE_ELEMENTOV();
    AllMini::RESET_RESULTS();
}

void Mini4::cleanUpBeforeRemoving()
{
    _arrChisel.clear();
    SOSEDI.clear();
    AllMini::cleanUpBeforeRemoving();
}

void Mini4::clickLopata(MouseEvent&)
{
    disarm(kReady);
    mg().clip("lopata").gotoAndStop(2);
    mg().clip("pover").gotoAndStop(2);
    arm(kDigging);
    CLICK_ELEMENT(kFirstDig);
}

void Mini4::CLICK_ELEMENT(int n)
{
    SOUND_KOP();
    if (!SOSEDI.empty()) {
        for (int i : SOSEDI) cell(i).gotoAndStop(1);
        SOSEDI.clear();
    }
    cell(n).gotoAndPlay(5);
    const int content = _arrChisel.at(static_cast<std::size_t>(n));
    otchet = content == TRAP ? 100 : content == TREASURE ? 500 : 1000;
    _arrChisel[static_cast<std::size_t>(n)] = DUG;
    CURRENT_JACH = n;
}

void Mini4::offerNext()
{
    otchet = 0;
    TEST_SOSEDEY();
}

// Digging never goes upward: the cell below is always still covered.
void Mini4::TEST_SOSEDEY()
{
    const int c = CURRENT_JACH;
    SOSEDI.clear();
    if (c <= 17) {
        SOSEDI.push_back(c + 6);
        cell(c + 6).gotoAndStop(kOfferBelow);
    }
    if (c % kColumns != 0 && _arrChisel.at(static_cast<std::size_t>(c - 1)) != DUG) {
        SOSEDI.push_back(c - 1);
        cell(c - 1).gotoAndStop(kOfferLeft);
    }
    if ((c + 1) % kColumns != 0 && _arrChisel.at(static_cast<std::size_t>(c + 1)) != DUG) {
        SOSEDI.push_back(c + 1);
        cell(c + 1).gotoAndStop(kOfferRight);
    }
    if (SOSEDI.empty()) otchet = 170;
}

void Mini4::raskopka(MouseEvent& e)
{
    if (otchet != 0 || SOSEDI.empty()) return;
    for (int i : SOSEDI) {
        if (cell(i).hitTestPoint(e.stageX, e.stageY, false)) {
            CLICK_ELEMENT(i);
            return;
        }
    }
}

// While the counter rests below 1 nothing advances.
void Mini4::render1(Event&)
{
    if (otchet < 1) return;
    dig_.reach(otchet++);
}

void Mini4::SOUND_KOP() { Zvuki::PLAY_PROMO(kDig); }
void Mini4::SOUND_SMEH() { Zvuki::PLAY_PROMO(kLaugh); }
void Mini4::SOUND_TREASURE() { Zvuki::PLAY_PROMO(kTreasure); }

GNORP_STOP_SYMBOLS({
    {"minigame4", {1, 10}},
    // The cells: 1 covered; 2, 3, 4 offered as the right, left and lower neighbour; from 5 the dig (13, open);
    // from 14 the treasure pickup (29).
    {"tile_full_1247", {1, 2, 3, 4, 13, 29}},
    {"tile_full2_1252", {1, 2, 3, 4, 13, 29}},
    {"tile_full3_1254", {1, 2, 3, 4, 13, 29}},
    // A cell's content: 1 nothing, 2-5 treasures, 6-10 empty ground, 11 a trap.
    {"elements_all_1248", platform::StopFrames::range(1, 11)},
    {"gnorp_smeh_mg4_m_1249", {1}},
    // The ground's three looks.
    {"grou_1_1251", {1, 2, 3}},
    {"grou_11_1253", {1, 2, 3}},
    {"grou_111_1255", {1, 2, 3}},
    // The covering surface: 1 whole, 2 after the first dig.
    {"poverhnost_1256", {1, 2}},
    // The shovel: 1 ready, 2 used.
    {"lopata_move_1_1258", {1, 2}},
});
[[maybe_unused]] static const bool mini4Captions = registerLanguageCaptions({"mg4title_text_1257"});
