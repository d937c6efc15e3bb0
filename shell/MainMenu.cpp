#include "shell/MainMenu.h"

#include "core/AllEvents.h"
#include "core/ListenerTable.h"
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "shell/PositionPictures.h"

#include <algorithm>
#include <optional>
#include <string>

using platform::Event;
using platform::MouseEvent;
using PC = PhisicConstants;

namespace {

// The panel of the level select's picture that the page clips show in: a page sliding to or from the side
// passes behind its frame, never over the arrows or off the screen.
const platform::Rect kPageWindow{140, 58, 746, 384};

// Takes an object off whatever holds it; an object that is null or holds no parent raises the runtime's
// null-reference error, as `o.parent.removeChild(o)` does.
void detach(const std::shared_ptr<platform::MovieClip>& o, const char* what)
{
    auto& clip = platform::deref(o, what);
    if (!clip.parent()) throw platform::NullReferenceError(std::string("null reference: parent of ") + what);
    clip.parent()->removeChild(clip);
}

// The currency gate of level-select page k (2-5); page 1, and any page outside the table, has none.
std::optional<int> pageGate(int k)
{
    if (k < 2 || k - 2 >= static_cast<int>(PC::OPEN_LEVELS_COST.size())) return std::nullopt;
    return PC::OPEN_LEVELS_COST[static_cast<std::size_t>(k - 2)];
}

bool pageOpen(int k)
{
    if (k == 1) return true;
    auto gate = pageGate(k);
    return gate && PC::GNORPARS >= *gate;
}

// Whether a page arrow has a page to slide to: a press on it does nothing otherwise.
bool previousPage(const MainMenu& m) { return m.SNOS > 1 && m.perenos == 0; }
bool nextPage(const MainMenu& m) { return m.SNOS < 5 && m.perenos == 0; }

// The conditions under which the select screen's controls answer a press (the pointer shows the hand only
// then): an arrow while there is a page that way, a position button while it is active (its buttonMode).
bool previousPageRow(const MainMenu& m, const platform::EventDispatcher&) { return previousPage(m); }
bool nextPageRow(const MainMenu& m, const platform::EventDispatcher&) { return nextPage(m); }
bool positionActive(const MainMenu&, const platform::EventDispatcher& button)
{
    const auto* b = dynamic_cast<const platform::DisplayObject*>(&button);
    return b && b->buttonMode;
}

// The fade counters, each on its screen's clip while a fade opens or leaves that screen. They are a table of
// their own: taking a screen's buttons off must leave a running fade counting.
constexpr ListenerRow<MainMenu> kMainFade[] = {{nullptr, Event::ENTER_FRAME, &MainMenu::renderMain}};
constexpr ListenerRow<MainMenu> kSelectFade[] = {{nullptr, Event::ENTER_FRAME, &MainMenu::renderSelect}};

// The main screen's buttons, wired when its opening fade ends.
constexpr ListenerRow<MainMenu> kMainScreen[] = {
    {"sound1", MouseEvent::MOUSE_DOWN, &MainMenu::changeSound},
    {"startgame", MouseEvent::MOUSE_DOWN, &MainMenu::startGame},
    {"selectlevel", MouseEvent::MOUSE_DOWN, &MainMenu::clickSelect},
    {"moregames", MouseEvent::MOUSE_DOWN, &MainMenu::clickMore},
    {"btn_rate", MouseEvent::MOUSE_DOWN, &MainMenu::clickRateGame},
    {"but_qvxk", MouseEvent::MOUSE_DOWN, &MainMenu::clickQVXK},
    {"but_qvxr", MouseEvent::MOUSE_DOWN, &MainMenu::clickQVXR},
};

// The level select's clip: the first rows as it is built, the rest when its opening fade ends.
// Positions 41 and 42 answer only once they are open.
constexpr int kSelectOpened = 1;
constexpr int kExtraOne = 2;
constexpr int kExtraTwo = 3;
constexpr ListenerRow<MainMenu> kSelect[] = {
    {"level_ex1", MouseEvent::MOUSE_DOWN, &MainMenu::click101, kExtraOne},
    {"level_ex2", MouseEvent::MOUSE_DOWN, &MainMenu::click102, kExtraTwo},
    {"sound2", MouseEvent::MOUSE_DOWN, &MainMenu::changeSound},
    {"viewscore", MouseEvent::MOUSE_DOWN, &MainMenu::clickVIEWScore},
    {"minigames", MouseEvent::MOUSE_DOWN, &MainMenu::clickMinigames},
    {"returnmain", MouseEvent::MOUSE_DOWN, &MainMenu::clickRetMain, kSelectOpened},
    {"clear", MouseEvent::MOUSE_DOWN, &MainMenu::clearData, kSelectOpened},
    {"nav_left", MouseEvent::MOUSE_DOWN, &MainMenu::moveLeft, kSelectOpened, &previousPageRow},
    {"nav_right", MouseEvent::MOUSE_DOWN, &MainMenu::moveRight, kSelectOpened, &nextPageRow},
    {nullptr, Event::ENTER_FRAME, &MainMenu::renderSnos, kSelectOpened},
    {"moregames", MouseEvent::MOUSE_DOWN, &MainMenu::clickMore, kSelectOpened},
};

// The position buttons of the page at rest.
constexpr ListenerRow<MainMenu> kPage[] = {
    {"lev1", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
    {"lev2", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
    {"lev3", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
    {"lev4", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
    {"lev5", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
    {"lev6", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
    {"lev7", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
    {"lev8", MouseEvent::MOUSE_DOWN, &MainMenu::click1, 0, &positionActive},
};

} // namespace

MainMenu::MainMenu(std::shared_ptr<platform::DisplayObjectContainer> c)
{
    napr = 1;
    _ar.clear();
    _parent = std::move(c);
    MAIN_SCREEN();
}

MainMenu::~MainMenu()
{
    // The clips may outlive the menu (frame handlers even live in the runtime's registry): take every
    // listener of the menu away with it.
    if (table) {
        listeners::off(kMainFade, *table, this);
        listeners::off(kMainScreen, *table, this);
    }
    if (select) {
        listeners::off(kSelectFade, *select, this);
        listeners::off(kSelect, *select, this);
    }
    if (_levels) listeners::off(kPage, *_levels, this);
}

void MainMenu::addFade(const char* symbol)
{
    fades = platform::createClip(symbol);
    platform::deref(_parent, "_parent").addChild(fades);
}

void MainMenu::fadeMain(const char* symbol, int count)
{
    addFade(symbol);
    otchet = count;
    listeners::on(kMainFade, platform::deref(table, "table"), this);
}

void MainMenu::fadeSelect(const char* symbol, int count)
{
    addFade(symbol);
    otchet = count;
    listeners::on(kSelectFade, platform::deref(select, "select"), this);
}

// ---- main screen -------------------------------------------------------------------------------------------

void MainMenu::MAIN_SCREEN()
{
    table = platform::createClip("menu_main");
    _parent->addChild(table);
    table->gotoAndStop(1);
    table->clip("startgame").gotoAndStop(PC::OPENED_LEVELS >= 2 ? 2 : 1);
    SNOS = 0;
    Correct_Main_Sound();
    fadeMain("fade_out", PC::FADES_TIME);
}

void MainMenu::renderMain(Event&)
{
    const int read = otchet--;
    switch (read) {
    case 1: {
        auto& t = platform::deref(table, "table");
        listeners::off(kMainFade, t, this);
        detach(fades, "fades");
        fades = nullptr;
        listeners::on(kMainScreen, t, this);
        break;
    }
    case 201:
        listeners::off(kMainFade, platform::deref(table, "table"), this);
        dispatchEvent(AllEvents(AllEvents::VYBOR_UROVNIA));
        break;
    case 401:
        listeners::off(kMainFade, platform::deref(table, "table"), this);
        destroy();
        SELECT_LEVEL_MENU(0);
        break;
    default:
        break;
    }
}

void MainMenu::clickQVXR(MouseEvent&) { PC::MAIN_QVXR(); }

void MainMenu::clickQVXK(MouseEvent&) { PC::MAIN_QVXK(); }

void MainMenu::clickRateGame(MouseEvent&)
{
    platform::trace("rate");
    MyInterface::goCom();
}

void MainMenu::clickMore(MouseEvent&)
{
    dispatchEvent(AllEvents(AllEvents::MOREGAMES));
    Zvuki::PLAY(ui::click);
}

void MainMenu::clickSelect(MouseEvent&)
{
    DEL_LIS_MAIN();
    Zvuki::PLAY(ui::click);
    fadeMain("fade_in", PC::FADES_TIME + 400);
}

void MainMenu::startGame(MouseEvent&) { REAL_START_NEW_GAME(); }

void MainMenu::REAL_START_NEW_GAME()
{
    DEL_LIS_MAIN();
    Zvuki::PLAY(ui::click);
    // A player who has opened the first position of a page without holding that page's currency plays the
    // last position before the gate. The lowered value reaches the store with the next save.
    if (PC::OPENED_LEVELS == 9 && PC::GNORPARS < PC::OPEN_LEVELS_COST[0]) {
        PC::OPENED_LEVELS = 8;
    } else if (PC::OPENED_LEVELS == 17 && PC::GNORPARS < PC::OPEN_LEVELS_COST[1]) {
        PC::OPENED_LEVELS = 16;
    } else if (PC::OPENED_LEVELS == 25 && PC::GNORPARS < PC::OPEN_LEVELS_COST[2]) {
        PC::OPENED_LEVELS = 24;
    } else if (PC::OPENED_LEVELS == 33 && PC::GNORPARS < PC::OPEN_LEVELS_COST[3]) {
        PC::OPENED_LEVELS = 32;
    }
    PC::CURRENT_LEVEL = std::min(PC::OPENED_LEVELS, 40);
    preparePositionPictures(PC::CURRENT_LEVEL);
    fadeMain("fade_in", PC::FADES_TIME + 200);
}

void MainMenu::DEL_LIS_MAIN()
{
    listeners::off(kMainScreen, platform::deref(table, "table"), this);
}

void MainMenu::changeSound(MouseEvent&)
{
    PC::SOUND = !PC::SOUND;
    if (SNOS != 0) {
        Correct_Select_Sound();
    } else {
        Correct_Main_Sound();
    }
    Zvuki::CHANGE_SOUND();
}

void MainMenu::Correct_Main_Sound()
{
    platform::deref(table, "table").clip("sound1").gotoAndStop(PC::SOUND ? 1 : 2);
}

void MainMenu::Correct_Select_Sound()
{
    platform::deref(select, "select").clip("sound2").gotoAndStop(PC::SOUND ? 1 : 2);
}

void MainMenu::destroy()
{
    auto& layer = platform::deref(_parent, "_parent");
    if (fades) {
        layer.removeChild(*fades);
        fades = nullptr;
    }
    if (SNOS != 0) {
        layer.removeChild(platform::deref(select, "select"));
        DEL_LIS_SELECT();
        select = nullptr;
        detach(_levels, "_levels");
        _levels = nullptr;
        if (_levels2) {
            detach(_levels2, "_levels2");
            _levels2 = nullptr;
        }
        perenos = 0;
    } else {
        layer.removeChild(platform::deref(table, "table"));
        DEL_LIS_MAIN();
        table = nullptr;
    }
    SNOS = 0;
    _ar.clear();
}

// ---- level select ------------------------------------------------------------------------------------------

void MainMenu::SELECT_LEVEL_MENU(int p)
{
    select = platform::createClip("menu_selectlevel");
    _parent->addChild(select);
    select->gotoAndStop(2);
    showTotals();

    auto& ex1 = select->clip("level_ex1");
    if (PC::KEYS_SUMMA >= 10) {
        ex1.gotoAndStop(2);
        listeners::on(kSelect, *select, this, kExtraOne);
    } else {
        ex1.gotoAndStop(1);
        ex1.textField("medals").text = std::to_string(PC::KEYS_SUMMA) + "/10";
    }
    auto& ex2 = select->clip("level_ex2");
    if (PC::GNORPARS >= 1000) {
        ex2.gotoAndStop(2);
        listeners::on(kSelect, *select, this, kExtraTwo);
    } else {
        ex2.gotoAndStop(3);
        ex2.textField("medals").text = std::to_string(PC::GNORPARS) + "/1000";
    }

    Correct_Select_Sound();
    listeners::on(kSelect, *select, this);
    fadeSelect("fade_out", PC::FADES_TIME);

    _levels = platform::createClip("levels1");
    if (p <= 8) {
        LEFT_RIGHT(2, 1, 1);
    } else if (p <= 16) {
        LEFT_RIGHT(1, 1, 2);
    } else if (p <= 24) {
        LEFT_RIGHT(1, 1, 3);
    } else if (p <= 32) {
        LEFT_RIGHT(1, 1, 4);
    } else {
        LEFT_RIGHT(1, 2, 5);
    }
    _parent->addChild(_levels);
    _levels->y = Y_LEV;
    _levels->x = X_LEV;
    _levels->clipRect = kPageWindow;
    _levels->gotoAndStop(MAKE_KADR_LEVELS());
    LEVELS_CONFIG(*_levels, SNOS);
}

void MainMenu::showTotals()
{
    auto& s = platform::deref(select, "select");
    s.textField("totalscore").text = std::to_string(PC::SUM_SCORES);
    s.textField("totalscore2").text = std::to_string(PC::SUM_SCORES);
    s.textField("totalgnorpars").text = std::to_string(PC::GNORPARS);
    s.textField("totalgnorpars2").text = std::to_string(PC::GNORPARS);
}

void MainMenu::clickMinigames(MouseEvent&)
{
    Zvuki::PLAY(ui::click);
    DESTROY_LEVEL_LISTENERS();
    DEL_LIS_SELECT();
    fadeSelect("fade_in", PC::FADES_TIME + 2000);
}

int MainMenu::MAKE_KADR_LEVELS()
{
    const int k = SNOS;
    if (k == 1) return std::min(PC::OPENED_LEVELS, 8);
    // Page k shows frame 10(k - 1) + n with its first n positions open, or 10(k - 1) + 9 behind its gate.
    if (pageOpen(k)) return std::min(std::max(10 * (k - 1), PC::OPENED_LEVELS + 2 * (k - 1)), 10 * (k - 1) + 8);
    return 10 * (k - 1) + 9;
}

void MainMenu::click102(MouseEvent&)
{
    VYBOR_UROVNIA(10);
    PC::CURRENT_LEVEL = 42;
    preparePositionPictures(PC::CURRENT_LEVEL);
}

void MainMenu::click101(MouseEvent&)
{
    VYBOR_UROVNIA(10);
    PC::CURRENT_LEVEL = 41;
    preparePositionPictures(PC::CURRENT_LEVEL);
}

void MainMenu::clickVIEWScore(MouseEvent&)
{
    platform::trace("show rank");
    MyInterface::ShowCenterRank();
}

void MainMenu::LEFT_RIGHT(int left, int right, int page)
{
    auto& s = platform::deref(select, "select");
    s.clip("nav_left").gotoAndStop(left);
    s.clip("nav_right").gotoAndStop(right);
    SNOS = page;
}

void MainMenu::renderSelect(Event&)
{
    const int read = otchet--;
    switch (read) {
    case 1: {
        auto& s = platform::deref(select, "select");
        detach(fades, "fades");
        fades = nullptr;
        listeners::off(kSelectFade, s, this);
        listeners::on(kSelect, s, this, kSelectOpened);
        ADD_LEVELS_LISTENERS();
        break;
    }
    case 401:
        listeners::off(kSelectFade, platform::deref(select, "select"), this);
        destroy();
        MAIN_SCREEN();
        break;
    case 801:
        listeners::off(kSelectFade, platform::deref(select, "select"), this);
        dispatchEvent(AllEvents(AllEvents::VYBOR_UROVNIA));
        break;
    case 2001:
        listeners::off(kSelectFade, platform::deref(select, "select"), this);
        dispatchEvent(AllEvents(AllEvents::MINI_GAME_VYBRAN));
        break;
    default:
        break;
    }
}

void MainMenu::renderSnos(Event&)
{
    if (perenos == 0) return;
    auto& resting = platform::deref(_levels, "_levels");
    auto& incoming = platform::deref(_levels2, "_levels2");
    resting.x += 100 * napr;
    incoming.x += 100 * napr;
    if (incoming.x != X_LEV) return;

    // The page at rest is always a freshly built page clip; the one that slid in lives only for the slide.
    perenos = 0;
    detach(_levels, "_levels");
    _levels = platform::createClip("levels1");
    _levels->gotoAndStop(MAKE_KADR_LEVELS());
    _parent->addChild(_levels);
    _levels->y = Y_LEV;
    _levels->x = X_LEV;
    _levels->clipRect = kPageWindow;
    LEVELS_CONFIG(*_levels, SNOS);
    ADD_LEVELS_LISTENERS();
    detach(_levels2, "_levels2");
    _levels2 = nullptr;

    auto& s = platform::deref(select, "select");
    if (SNOS == 1) {
        s.clip("nav_left").gotoAndStop(2);
        s.clip("nav_right").gotoAndStop(1);
    } else if (SNOS == 5) {
        s.clip("nav_left").gotoAndStop(1);
        s.clip("nav_right").gotoAndStop(2);
    } else {
        s.clip("nav_left").gotoAndStop(1);
        s.clip("nav_right").gotoAndStop(1);
    }
}

void MainMenu::moveRight(MouseEvent&)
{
    if (nextPage(*this)) {
        perenos = 1;
        napr = -1;
        PERENOS_STARTS();
    }
}

void MainMenu::PERENOS_STARTS()
{
    DESTROY_LEVEL_LISTENERS();
    _levels2 = platform::createClip("levels1");
    auto& s = platform::deref(select, "select");
    if (SNOS - napr == 1) {
        s.clip("nav_left").gotoAndStop(2);
    } else if (SNOS - napr == 5) {
        s.clip("nav_right").gotoAndStop(2);
    }
    SNOS = SNOS - napr;
    Zvuki::PLAY(ui::click);
    _levels2->gotoAndStop(MAKE_KADR_LEVELS());
    _parent->addChild(_levels2);
    _levels2->y = Y_LEV;
    _levels2->x = X_LEV - 1000 * napr;
    _levels2->clipRect = kPageWindow;
    LEVELS_CONFIG(*_levels2, SNOS);
}

void MainMenu::moveLeft(MouseEvent&)
{
    if (previousPage(*this)) {
        perenos = 1;
        napr = 1;
        PERENOS_STARTS();
    }
}

void MainMenu::clearData(MouseEvent&)
{
    dispatchEvent(AllEvents(AllEvents::CLEAR));
    Zvuki::PLAY(ui::click);
}

void MainMenu::REAL_CLEAR_DATA(int o)
{
    PC::OPENED_LEVELS = o;
    auto& page = platform::deref(_levels, "_levels");
    page.gotoAndStop(MAKE_KADR_LEVELS());
    LEVELS_CONFIG(page, SNOS);
    showTotals();
    auto& s = platform::deref(select, "select");
    if (PC::GNORPARS < 1000) {
        auto& ex2 = s.clip("level_ex2");
        ex2.gotoAndStop(3);
        listeners::offStep(kSelect, s, this, kExtraTwo);
        ex2.textField("medals").text = std::to_string(PC::GNORPARS) + "/1000";
    }
}

void MainMenu::clickRetMain(MouseEvent&)
{
    DEL_LIS_SELECT();
    Zvuki::PLAY(ui::click);
    fadeSelect("fade_in", PC::FADES_TIME + 400);
}

void MainMenu::DEL_LIS_SELECT()
{
    listeners::off(kSelect, platform::deref(select, "select"), this);
    DESTROY_LEVEL_LISTENERS();
}

void MainMenu::LEVELS_CONFIG(platform::MovieClip& page, int k)
{
    _ar.clear();
    for (int n = 1; n <= 8; ++n) _ar.push_back(page.child("lev" + std::to_string(n)).shared_from_this());
    // m: the index, from 0, of the last opened position on page k; it can lie below 0 or above 7.
    const int m = PC::OPENED_LEVELS - 1 - 8 * (k - 1);
    const bool open = pageOpen(k);
    for (int i = 0; i < 8; ++i) _ar[static_cast<std::size_t>(i)]->buttonMode = i <= m && open;
}

void MainMenu::ADD_LEVELS_LISTENERS()
{
    listeners::on(kPage, platform::deref(_levels, "_levels"), this);
}

void MainMenu::DESTROY_LEVEL_LISTENERS()
{
    // Only the page at rest carries them: a slide takes them off before the next page comes in.
    if (_levels) listeners::off(kPage, *_levels, this);
}

void MainMenu::click1(MouseEvent& e)
{
    // Inactive buttons carry the handler too; only buttonMode tells an open position from a locked one.
    auto* button = dynamic_cast<platform::DisplayObject*>(e.currentTarget);
    if (!button) return;
    for (int N = 1; N <= 8; ++N) {
        if (button->name == "lev" + std::to_string(N) && button->buttonMode) VYBOR_UROVNIA(N);
    }
}

void MainMenu::VYBOR_UROVNIA(int N)
{
    PC::CURRENT_LEVEL = N + 8 * (SNOS - 1);
    preparePositionPictures(PC::CURRENT_LEVEL);
    Zvuki::PLAY(ui::click);
    DESTROY_LEVEL_LISTENERS();
    DEL_LIS_SELECT();
    fadeSelect("fade_in", PC::FADES_TIME + 800);
}

void MainMenu::AFTER_DOWNLOAD_SECOND()
{
    if (select) select->clip("level_ex2").gotoAndStop(2);
}
