#include "levels/Level25.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <array>

using platform::MouseEvent;

// Each item and each mark is a symbol of its own; all items name the same frame, and so do all marks.
struct Level25::Item {
    Item(std::string_view itemPath, std::string_view itemSymbol, std::string_view markName,
         std::string_view markSymbol)
        : path(itemPath)
        , usedUp{itemSymbol, "used_up"}
        , mark(markName)
        , markShown{markSymbol, "shown"}
    {
    }
    // The item's clip, from the scene, and its frame that shows it used up.
    std::string_view path;
    platform::FrameName usedUp;
    // The item's mark, a child of the girl, and its frame that shows it on her.
    std::string_view mark;
    platform::FrameName markShown;
};

namespace {
const std::array<Level25::Item, 5> kDrawer1Items{{
    {"panel1.mod1", "mod1_1_654", "p1mod1", "pudra_641"},
    {"panel1.mod2", "mod1_2_656", "p1mod2", "makiyazh_brovi_642"},
    {"panel1.mod3", "mod1_3_657", "p1mod3", "makiyazh_glaza_643"},
    {"panel1.mod4", "mod1_4_658", "p1mod4", "makiyazh_guby_644"},
    {"panel1.mod5", "mod1_5_659", "p1mod5", "kosmetika_pudra_645"},
}};
const std::array<Level25::Item, 3> kDrawer2Items{{
    {"panel2.mod1", "mod2_1_663", "p2mod1", "opuh_face_646"},
    {"panel2.mod2", "mod2_2_664", "p2mod2", "strash_nos_648"},
    {"panel2.mod3", "mod2_3_665", "p2mod3", "strash_pryshy_649"},
}};
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kCry = 100;
constexpr int kSwipe1 = 500;
constexpr int kSwipe2 = 1000;
constexpr int kThirdPanel = 1500;
// A swiped panel slides off one step a frame for this many frames, then the next panel's step begins.
constexpr int kSlideFrames = 34;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kGlowToDrawer2{"lvl25", "glow_to_drawer2"};
const platform::FrameName kGlowToDrawer3{"lvl25", "glow_to_drawer3"};
const platform::FrameName kPetalsFly{"lvl25", "petals_fly"};
const platform::FrameName kPetalsRain{"lvl25", "petals_rain"};
const platform::FrameName kMakeUpGnorpJumps{"lvl25_gnorp", "jumps_for_joy"};
const platform::FrameName kMakeUpGnorpCries{"lvl25_gnorp", "cries"};
const platform::FrameName kGirlCries{"cry_m_650", "cries"};
const platform::FrameName kShovelSwung{"mod2_4_668", "swung"};
const platform::FrameName kDrawer1HintBlank{"hint_all25_660", "blank"};
const platform::FrameName kDrawer1HintPage{"hint_all25_660", "swipe_right"};
const platform::FrameName kDrawer2HintBlank{"lvl25_hint_panel2", "blank"};
const platform::FrameName kDrawer2HintPage{"lvl25_hint_panel2", "swipe_left"};
const platform::FrameName kShovelHintBlank{"lvl25_hint_panel3", "blank"};
const platform::FrameName kShovelHintPage{"lvl25_hint_panel3", "tap_shovel"};
} // namespace

Level25::Level25(platform::DisplayObjectContainer* container)
    : _vel(30)
    , _NAPR(1)
{
    buildScene(container, "lvl25");
    for (const auto& item : kDrawer1Items) arm(item.path);
    HINT_PEREDELAN = true;
    KEYS_START(6);
}

AllLevels::Zones Level25::zones()
{
    Zones table;
    for (const auto& item : kDrawer1Items) table.push_back({item.path, &Level25::clickMod, Zone::On::Release});
    for (const auto& item : kDrawer2Items) table.push_back({item.path, &Level25::clickMod2, Zone::On::Release});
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
    useItem(e, kDrawer1Items, &Level25::clickMod, promo::s25_cosm1);
}

void Level25::clickMod2(MouseEvent& e)
{
    useItem(e, kDrawer2Items, &Level25::clickMod2, promo::s25_cosm2);
}

// The released item is used up and its counterpart shows on the girl; using the panel's last item makes her
// cry, which loses.
void Level25::useItem(MouseEvent& e, std::span<const Item> items, void (Level25::*handler)(MouseEvent&),
                      int sound)
{
    r1 = r1 + 1;
    auto* released = dynamic_cast<platform::MovieClip*>(e.currentTarget);
    if (!released) throw platform::NullReferenceError("null reference: currentTarget");
    for (const Item& item : items) {
        if (&sceneChild(item.path) != released) continue;
        disarm(item.path, handler);
        released->gotoAndStop(item.usedUp);
        sprite()("girl_all")(item.mark).gotoAndStop(item.markShown);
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
    sprite()("panel3")("mod1").gotoAndStop(kShovelSwung);
    sprite().gotoAndPlay(kPetalsFly);
    Zvuki::PLAY_PROMO(promo::s25_swipe);
    otchet = kThirdPanel;
    closeHints();
}

AllLevels::Checkpoints Level25::checkpoints()
{
    Checkpoints table{
        {kCry + 20, [this] {
             sprite()("girl_all")("cry").gotoAndStop(kGirlCries);
             sprite()("gnorp").gotoAndStop(kMakeUpGnorpCries);
             Zvuki::PLAY_PROMO(promo::s25_cry);
         }},
        {kCry + 150, [this] { endWith(AllEvents::LOOSE); }},
        {kSwipe1 + kSlideFrames + 1, [this] {
             otchet = 0;
             sprite().gotoAndPlay(kGlowToDrawer2);
             Zvuki::PLAY_PROMO(promo::s25_wow);
             r1 = 0;
             for (const auto& item : kDrawer2Items) arm(item.path);
             arm("panel2");
             arm(SCENE);
         }},
        {kSwipe2 + kSlideFrames + 1, [this] {
             otchet = 0;
             Zvuki::PLAY_PROMO(promo::s25_wow);
             sprite().gotoAndPlay(kGlowToDrawer3);
             arm("panel3");
         }},
        {kThirdPanel + 30, [this] {
             sprite().gotoAndPlay(kPetalsRain);
             sprite()("gnorp").gotoAndStop(kMakeUpGnorpJumps);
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
            sprite()("panel1")("hint").gotoAndStop(kDrawer1HintPage);
            break;
        case 1:
            sprite()("panel2")("hint").gotoAndStop(kDrawer2HintPage);
            break;
        case 2:
            sprite()("panel3")("mod1")("hint").gotoAndStop(kShovelHintPage);
            break;
        default:
            sprite()("panel1")("hint").gotoAndStop(kDrawer1HintBlank);
            sprite()("panel2")("hint").gotoAndStop(kDrawer2HintBlank);
            sprite()("panel3")("mod1")("hint").gotoAndStop(kShovelHintBlank);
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
