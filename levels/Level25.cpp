#include "levels/Level25.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <array>

using platform::MouseEvent;

namespace {
constexpr std::array<std::string_view, 5> kItems1{"panel1.mod1", "panel1.mod2", "panel1.mod3", "panel1.mod4",
                                                  "panel1.mod5"};
constexpr std::array<std::string_view, 5> kOnGirl1{"p1mod1", "p1mod2", "p1mod3", "p1mod4", "p1mod5"};
constexpr std::array<std::string_view, 3> kItems2{"panel2.mod1", "panel2.mod2", "panel2.mod3"};
constexpr std::array<std::string_view, 3> kOnGirl2{"p2mod1", "p2mod2", "p2mod3"};
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kCry = 100;
constexpr int kSwipe1 = 500;
constexpr int kSwipe2 = 1000;
constexpr int kThirdPanel = 1500;
// A swiped panel slides off one step a frame for this many frames, then the next panel's step begins.
constexpr int kSlideFrames = 34;
} // namespace

Level25::Level25(platform::DisplayObjectContainer* container)
    : _vel(30)
    , _NAPR(1)
{
    buildScene(container, "lvl25");
    for (auto item : kItems1) arm(item);
    HINT_PEREDELAN = true;
    KEYS_START(6);
}

AllLevels::Zones Level25::zones()
{
    Zones table;
    for (auto item : kItems1) table.push_back({item, &Level25::clickMod, Zone::On::Release});
    for (auto item : kItems2) table.push_back({item, &Level25::clickMod2, Zone::On::Release});
    table.insert(table.end(), {
        {SCENE, &Level25::moving, Zone::On::Move, START},
        {SCENE, &Level25::upping, Zone::On::Release, START},
        {"panel1", &Level25::click1, START},
        {"panel2", &Level25::click1},
        {"panel3", &Level25::click3},
    });
    return table;
}

platform::MovieClip& Level25::activePanel() const
{
    return sprite()(SOST == 0 ? "panel1" : "panel2");
}

// A press on an item reaches its panel too, so every tap on an item is also the start of a drag.
void Level25::click1(MouseEvent& e)
{
    _move = true;
    _startX = activePanel().x;
    _snos = e.stageX - activePanel().x;
}

// The panel follows the finger sideways only; past the threshold either way it is swiped.
void Level25::moving(MouseEvent& e)
{
    if (!_move) return;
    auto& panel = activePanel();
    panel.x = e.stageX - _snos;
    const double limit = SOST == 0 ? 165 : 220;
    int napr = 0;
    if (panel.x > _startX + limit) {
        napr = 1;
    } else if (panel.x < _startX - limit) {
        napr = -1;
    }
    if (napr == 0) return;
    if (SOST == 0) {
        SDVIG_1(napr);
    } else {
        SDVIG_2(napr);
    }
}

void Level25::upping(MouseEvent&)
{
    if (!_move) return;
    _move = false;
    activePanel().x = _startX;
}

void Level25::SDVIG_1(int napr)
{
    _move = false;
    _NAPR = napr;
    SOST = 1;
    DEL_LIS();
    Zvuki::PLAY_PROMO(promo::s25_swipe);
    otchet = kSwipe1;
    hintStep(1);
}

void Level25::SDVIG_2(int napr)
{
    _NAPR = napr;
    DEL_LIS();
    Zvuki::PLAY_PROMO(promo::s25_swipe);
    otchet = kSwipe2;
    hintStep(2);
}

void Level25::clickMod(MouseEvent& e)
{
    useItem(e, kItems1, kOnGirl1, &Level25::clickMod, promo::s25_cosm1);
}

void Level25::clickMod2(MouseEvent& e)
{
    useItem(e, kItems2, kOnGirl2, &Level25::clickMod2, promo::s25_cosm2);
}

// The released item is used up and its counterpart shows on the girl; using the panel's last item makes her
// cry, which loses.
void Level25::useItem(MouseEvent& e, std::span<const std::string_view> items,
                      std::span<const std::string_view> onGirl, void (Level25::*handler)(MouseEvent&), int sound)
{
    r1 = r1 + 1;
    auto* item = dynamic_cast<platform::MovieClip*>(e.currentTarget);
    if (!item) throw platform::NullReferenceError("null reference: currentTarget");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (&sceneChild(items[i]) != item) continue;
        disarm(items[i], handler);
        item->gotoAndStop(2);
        sprite()("girl_all")(onGirl[i]).gotoAndStop(2);
        break;
    }
    Zvuki::PLAY_PROMO(sound);
    if (r1 == static_cast<int>(items.size())) {
        startClosing(kCry);
    }
}

void Level25::click3(MouseEvent&)
{
    disarm("panel3");
    sprite()("panel3")("mod1").gotoAndStop(2);
    sprite().gotoAndPlay(20);
    Zvuki::PLAY_PROMO(promo::s25_swipe);
    otchet = kThirdPanel;
    closeHints();
}

AllLevels::Checkpoints Level25::checkpoints()
{
    Checkpoints table{
        {kCry + 20, [this] {
             sprite()("girl_all")("cry").gotoAndStop(2);
             sprite()("gnorp").gotoAndStop(3);
             Zvuki::PLAY_PROMO(promo::s25_cry);
         }},
        {kCry + 150, [this] { endWith(AllEvents::LOOSE); }},
        {kSwipe1 + kSlideFrames + 1, [this] {
             otchet = 0;
             sprite().gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s25_wow);
             r1 = 0;
             for (auto item : kItems2) arm(item);
             arm("panel2");
             arm(SCENE);
         }},
        {kSwipe2 + kSlideFrames + 1, [this] {
             otchet = 0;
             Zvuki::PLAY_PROMO(promo::s25_wow);
             sprite().gotoAndPlay(11);
             arm("panel3");
         }},
        {kThirdPanel + 30, [this] {
             sprite().gotoAndPlay(27);
             sprite()("gnorp").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s25_lopata);
         }},
        {kThirdPanel + 70, [] { Zvuki::PLAY_PROMO(promo::s25_smeh); }},
        {kThirdPanel + 170, [this] { endWith(AllEvents::WIN); }},
    };
    slideOff(table, kSwipe1, "panel1");
    slideOff(table, kSwipe2, "panel2");
    return table;
}

// The swiped panel slides off in the swipe's direction, one step a frame, from the frame after the swipe.
void Level25::slideOff(Checkpoints& table, int swipe, std::string_view panel)
{
    addRun(table, {.first = swipe + 1, .last = swipe + kSlideFrames}, [this, panel](int) {
        sprite()(panel).x += _NAPR * _vel;
    });
}

void Level25::HINTS_FUNCITON(int frameOffset, int step, HintMode mode)
{
    if (PhisicConstants::HINTS_BOO) {
        switch (frameOffset) {
        case 0:
            sprite()("panel1")("hint").gotoAndStop(2);
            break;
        case 1:
            sprite()("panel2")("hint").gotoAndStop(2);
            break;
        case 2:
            sprite()("panel3")("mod1")("hint").gotoAndStop(3);
            break;
        default:
            sprite()("panel1")("hint").gotoAndStop(1);
            sprite()("panel2")("hint").gotoAndStop(1);
            sprite()("panel3")("mod1")("hint").gotoAndStop(1);
            break;
        }
    }
    HINT = step;
    HINTS_OVER(mode);
}

GNORP_STOP_SYMBOLS({
    {"lvl25", {1, 10, 19, 26, 65}},
    {"lvl25_gnorp", {1, 2, 3}},
    {"pudra_641", {1, 2}},
    {"makiyazh_brovi_642", {1, 2}},
    {"makiyazh_glaza_643", {1, 2}},
    {"makiyazh_guby_644", {1, 2}},
    {"kosmetika_pudra_645", {1, 2}},
    {"opuh_face_646", {1, 2}},
    {"strash_nos_648", {1, 2}},
    {"strash_pryshy_649", {1, 2}},
    {"cry_m_650", {1, 2}},
    {"mod1_1_654", {1, 2}},
    {"mod1_2_656", {1, 2}},
    {"mod1_3_657", {1, 2}},
    {"mod1_4_658", {1, 2}},
    {"mod1_5_659", {1, 2}},
    {"hint_all25_660", platform::StopFrames::every()},
    {"mod2_1_663", {1, 2}},
    {"mod2_2_664", {1, 2}},
    {"mod2_3_665", {1, 2}},
    {"mod2_4_668", {1, 2}},
    {"duck7_found_669", {1, 75}},
    {"lvl25_hint_panel2", {1, 2}},
    {"lvl25_hint_panel3", {1, 2, 3}},
});

GNORP_LEVEL_CLASS(Level25, 25);
