#include "shell/game61.h"

#include "core/AllEvents.h"
#include "core/ListenerTable.h"
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/Document.h"
#include "platform/Stage.h"
#include "platform/Trace.h"
#include "shell/MainMenu.h"
#include "shell/NadpisiNaUrovne.h"
#include "shell/PositionPictures.h"
#include "shell/PromezMenu.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

using platform::Event;
using platform::MouseEvent;
using PC = PhisicConstants;
namespace sa = savearray;

platform::SoundTransform game61::_MELTF(1, 0);
std::optional<std::string> game61::chosenLanguage;

namespace {

platform::Stage& theStage() { return *platform::Stage::current(); }

// The stage's activation, for the whole run.
constexpr ListenerRow<game61> kStageEvents[] = {
    {nullptr, Event::DEACTIVATE, &game61::deactivateAll},
    {nullptr, Event::ACTIVATE, &game61::activateALL},
};

// The document's own frame counters: the level time while an unscored position is played, and the closing
// of the reset dialog.
enum DocumentStep { kLevelTime, kDialogClosing };
constexpr ListenerRow<game61> kDocumentFrames[] = {
    {nullptr, Event::ENTER_FRAME, &game61::renderTime, kLevelTime},
    {nullptr, Event::ENTER_FRAME, &game61::renderNagaEnd, kDialogClosing},
};

// Presses on the first layer (the level's scene) while an unscored position is played.
constexpr ListenerRow<game61> kLevelTaps[] = {
    {nullptr, MouseEvent::MOUSE_DOWN, &game61::clickerCount},
};

// What the road answers of each screen, each dispatching on itself.
constexpr ListenerRow<game61> kMenuEvents[] = {
    {nullptr, AllEvents::VYBOR_UROVNIA, &game61::VyborUrovnia},
    {nullptr, AllEvents::CLEAR, &game61::ClearData},
    {nullptr, AllEvents::MOREGAMES, &game61::clickMORE},
    {nullptr, AllEvents::SAVING_FUNCTION, &game61::SAVING},
    {nullptr, AllEvents::MINI_GAME_VYBRAN, &game61::MINIGAME_VYBRAN},
};

// The level's end events stop at its end; a key can still be reported until it is torn down.
enum LevelStep { kLevelEnd, kLevelKey };
constexpr ListenerRow<game61> kLevelEvents[] = {
    {nullptr, AllEvents::WIN, &game61::winLevel, kLevelEnd},
    {nullptr, AllEvents::LOOSE, &game61::looseLevel, kLevelEnd},
    {nullptr, AllEvents::TAKE_KEY, &game61::takeKey, kLevelKey},
};

// The overlay's menu and hint buttons while a level is played; the end of its closing fade once one runs.
enum OverlayStep { kOverlayMenu, kOverlayHint, kOverlayClosed, kOverlayToMini };
constexpr ListenerRow<game61> kOverlayEvents[] = {
    {nullptr, AllEvents::GO_TO_MENU, &game61::gotoMenu, kOverlayMenu},
    {nullptr, AllEvents::START_HINT, &game61::startHint, kOverlayHint},
    {nullptr, AllEvents::RESTART_LEVEL, &game61::restartingAll, kOverlayClosed},
    {nullptr, AllEvents::MINI_GAME_VYBRAN, &game61::Final_to_Minigame, kOverlayToMini},
};

constexpr ListenerRow<game61> kIntermissionEvents[] = {
    {nullptr, AllEvents::NEXT_LEVEL, &game61::nextInProm},
    {nullptr, AllEvents::RESTART_LEVEL, &game61::restInProm},
    {nullptr, AllEvents::GO_TO_MENU, &game61::gotoMenu},
    {nullptr, AllEvents::START_NEW_AFTER_END, &game61::newAfterPromez},
    {nullptr, AllEvents::SAVING_FUNCTION, &game61::SAVING},
    {nullptr, AllEvents::MINI_GAME_VYBRAN, &game61::fromPromToMini},
};

constexpr ListenerRow<game61> kMiniGameEvents[] = {
    {nullptr, AllEvents::END_MINIGAME, &game61::fromMiniToMain},
    {nullptr, AllEvents::SAVING_FUNCTION, &game61::SAVING},
};

// The reset dialog's buttons.
constexpr ListenerRow<game61> kDialogButtons[] = {
    {"between_fly.but_yes2", MouseEvent::MOUSE_DOWN, &game61::clickYES},
    {"between_fly.but_no", MouseEvent::MOUSE_DOWN, &game61::clickNO},
};

} // namespace

game61::game61()
{
    polschetchik = platform::SharedObject::getLocal("pelk8");
    _info.clear();

    theStage().frameRate = 50;
    theStage().scaleMode = platform::StageScaleMode::EXACT_FIT;

    _camera = std::make_shared<platform::Sprite>();
    _camera2 = std::make_shared<platform::Sprite>();
    _camera3 = std::make_shared<platform::Sprite>();
    addChild(_camera);
    addChild(_camera2);
    addChild(_camera3);

    auto stored = polschetchik->data.find("info");
    if (stored != polschetchik->data.end() && stored->second.isArray()) {
        _info = saveCodec_.read(stored->second.asArray());
        if (chosenLanguage) PC::LANG_PRESTART(*chosenLanguage);
    } else {
        if (stored != polschetchik->data.end()) {
            platform::trace("save array: the store's info holds " + sa::describe(stored->second) +
                            ", not an array; starting as a first run");
        }
        _info = saveCodec_.readFirstRun(platform::Capabilities::language());
    }

    activationStage_ = platform::Stage::current();
    listeners::on(kStageEvents, theStage(), this);

    // The app ended while the player was on a store page: the flag is cleared at this start instead.
    if (_info.size() > static_cast<std::size_t>(sa::kSentToStore) && _info[sa::kSentToStore].isBool() &&
        _info[sa::kSentToStore].asBool()) {
        _info[sa::kSentToStore] = false;
        SOHRANENIE();
    }

    MyInterface::createAD();
    MyInterface::CanopenUrlTest();
    MyInterface::GameCenterSurpper();

    Menu();
}

game61::~game61()
{
    // The stage may be going away with the runtime that owns this object; it then takes its listeners along.
    if (auto stage = activationStage_.lock()) listeners::off(kStageEvents, *stage, this);
}

void game61::SOHRANENIE()
{
    saveCodec_.write(_info);
    polschetchik->data["info"] = _info;
    platform::emitTrace({{"save", platform::toTrace(platform::Value(_info))}});
    // The game goes on with the same state whichever way the write went; the store traces a failure.
    polschetchik->flush();
}

void game61::SAVING(Event&) { SOHRANENIE(); }

void game61::deactivateAll(Event&)
{
    theStage().frameRate = 0;
    _MELTF.volume = 0;
    platform::SoundMixer::setSoundTransform(_MELTF);
    Zvuki::STOP_M();
}

void game61::activateALL(Event&)
{
    theStage().frameRate = 50;
    _MELTF.volume = 1;
    platform::SoundMixer::setSoundTransform(_MELTF);
    Zvuki::CHANGE_SOUND();
    // Back from the sibling app's store page with the app now installed: position 42 shows it.
    if (PC::BOO_CROSS && !PC::HAS_CROSS && PC::DOWNLOAD_SECOND() && _main_BOO_for_submit) {
        _MainMenu->AFTER_DOWNLOAD_SECOND();
    }
    if (PC::BOO_CROSS) {
        PC::BOO_CROSS = false;
        SOHRANENIE();
    }
}

void game61::Menu()
{
    platform::SoundMixer::stopAll();
    Zvuki::STOP_MUSIC();
    Zvuki::DOP_CH_3(third::menu_track);

    if (!_MainMenu) {
        _MainMenu = std::make_shared<MainMenu>(_camera);
    } else if (PC::CURRENT_LEVEL != 0) {
        _MainMenu->SELECT_LEVEL_MENU(PC::CURRENT_LEVEL);
    } else {
        _MainMenu->MAIN_SCREEN();
    }

    listeners::on(kMenuEvents, *_MainMenu, this);

    _main_BOO_for_submit = true;
    MyInterface::hideAdmob(1);
}

void game61::ClearData(Event&) { OBNULENIE_SCREEN(6); }

void game61::clickMORE(Event&) { PC::moreGames_fun(); }

// ---- the level road ------------------------------------------------------------------------------------------

void game61::VyborUrovnia(Event&)
{
    UDALENIE_MENU();
    START_LEVEL();
}

void game61::MINIGAME_VYBRAN(Event&)
{
    UDALENIE_MENU();
    START_MINIGAME();
}

void game61::UDALENIE_MENU()
{
    auto& menu = platform::deref(_MainMenu, "_MainMenu");
    listeners::off(kMenuEvents, menu, this);
    menu.destroy();
    _main_BOO_for_submit = false;
}

void game61::START_LEVEL()
{
    PC::HINTS_BOO = false;
    Zvuki::STOP_3();
    // Every way here sets a position of the chain first; one outside it builds nothing and is never scored.
    const bool onChain = PC::CURRENT_LEVEL >= 1 && PC::CURRENT_LEVEL <= static_cast<int>(PC::LEVEL_ARRAY.size());
    const auto index = static_cast<std::size_t>(onChain ? PC::CURRENT_LEVEL - 1 : 0);
    const int n = onChain ? PC::LEVEL_ARRAY[index] : 0;
    if (n >= 1 && n <= 42) {
        _LEVEL = createLevel(n, _camera.get());
        if (!_LEVEL) platform::trace("level road: level class " + std::to_string(n) + " is not in this build");
    }
    if (onChain && PC::HI_SCORES[index] == 0) {
        PC::FIRST_SCORE = true;
        listeners::on(kDocumentFrames, *this, this, kLevelTime);
        listeners::on(kLevelTaps, *_camera, this);
    } else {
        PC::FIRST_SCORE = false;
    }
    PC::LEVEL_TIME = 0;
    PC::LEVEL_CLICKS = 0;
    if (_LEVEL) {
        listeners::on(kLevelEvents, *_LEVEL, this, kLevelEnd);
        listeners::on(kLevelEvents, *_LEVEL, this, kLevelKey);
    }
    if (_gameMenu) {
        _gameMenu->VOSSTANOVLENIE_MENU();
    } else {
        _gameMenu = std::make_shared<NadpisiNaUrovne>(_camera2);
    }
    listeners::on(kOverlayEvents, *_gameMenu, this, kOverlayMenu);
    listeners::on(kOverlayEvents, *_gameMenu, this, kOverlayHint);
    Zvuki::GAME_MUSIC();
    MyInterface::showAdmobFull(0);
}

void game61::renderTime(Event&)
{
    if (PC::FIRST_SCORE && PC::LEVEL_TIME <= 5999) ++PC::LEVEL_TIME;
}

void game61::clickerCount(MouseEvent&) { ++PC::LEVEL_CLICKS; }

void game61::startHint(Event&)
{
    // The overlay has already taken the hint off the stock; an unlimited stock is never saved.
    if (PC::HINTS_INT < 100) SOHRANENIE();
    if (_LEVEL) _LEVEL->START_HINT();
}

// A found key is saved at once: waiting for the next win would lose it to a quit in between, although the
// overlay already shows it found.
void game61::takeKey(Event&)
{
    platform::deref(_gameMenu, "_gameMenu").CHANGE_KEYS_SUMMA();
    SOHRANENIE();
}

void game61::winLevel(Event&)
{
    startPromez(true);
    if (PC::OPENED_LEVELS < PC::CURRENT_LEVEL + 1 && PC::CURRENT_LEVEL < 40) PC::OPENED_LEVELS = PC::CURRENT_LEVEL + 1;
    SOHRANENIE();
}

void game61::looseLevel(Event&) { startPromez(false); }

void game61::startPromez(bool win)
{
    if (_LEVEL) listeners::offStep(kLevelEvents, *_LEVEL, this, kLevelEnd);
    auto& overlay = platform::deref(_gameMenu, "_gameMenu");
    listeners::offStep(kOverlayEvents, overlay, this, kOverlayHint);
    overlay.SMENA_KADRA();
    overlay.CHANGE_KEYS_SUMMA();
    stopCounting();
    if (win && PC::FIRST_SCORE) {
        PC::CALCULATE_LEVEL_SCORE();
        PC::CHANGE_SUM_AFTER_LEVEL();
    }
    if (_promezMenu) {
        _promezMenu->vosstanovleniePROMEZ(win);
    } else {
        _promezMenu = std::make_shared<PromezMenu>(_camera2, win);
    }
    if (win) _promezMenu->LEVEL_SCORE();
    PC::ZVUK_KLIKA = true;
    listenToIntermission(Listen::On);
    // Also after the player has left the intermission: nothing cancels it.
    platform::setTimeout([] { MyInterface::showAdmobFull(1); }, 600);
}

void game61::stopCounting()
{
    listeners::offStep(kDocumentFrames, *this, this, kLevelTime);
    listeners::off(kLevelTaps, *_camera, this);
}

void game61::listenToIntermission(Listen how)
{
    auto& p = platform::deref(_promezMenu, "_promezMenu");
    if (how == Listen::On) {
        listeners::on(kIntermissionEvents, p, this);
    } else {
        listeners::off(kIntermissionEvents, p, this);
    }
}

bool game61::intermissionShowing() const { return _promezMenu && _promezMenu->VIS(); }

void game61::nextInProm(Event&)
{
    if (PC::CURRENT_LEVEL < 40) ++PC::CURRENT_LEVEL;
    PEREHOD();
}

void game61::restInProm(Event&) { PEREHOD(); }

void game61::gotoMenu(Event&)
{
    if (PC::CURRENT_LEVEL > 40) PC::CURRENT_LEVEL = 1;
    PC::GOTOMAIN = true;
    stopListeningToPlay();
    PEREHOD();
}

void game61::stopListeningToPlay()
{
    if (_LEVEL) listeners::offStep(kLevelEvents, *_LEVEL, this, kLevelEnd);
    auto& overlay = platform::deref(_gameMenu, "_gameMenu");
    listeners::offStep(kOverlayEvents, overlay, this, kOverlayMenu);
    listeners::offStep(kOverlayEvents, overlay, this, kOverlayHint);
}

void game61::newAfterPromez(Event&) { OBNULENIE_SCREEN(7); }

void game61::PEREHOD()
{
    auto& overlay = platform::deref(_gameMenu, "_gameMenu");
    overlay.ZATEM_IN_PROMEZ();
    if (!PC::GOTOMAIN) preparePositionPictures(PC::CURRENT_LEVEL);
    listeners::offStep(kOverlayEvents, overlay, this, kOverlayMenu);
    if (intermissionShowing()) listenToIntermission(Listen::Off);
    listeners::on(kOverlayEvents, overlay, this, kOverlayClosed);
}

void game61::restartingAll(Event&)
{
    OCHISTKA();
    if (PC::GOTOMAIN) {
        PC::GOTOMAIN = false;
        Menu();
    } else {
        START_LEVEL();
    }
}

void game61::OCHISTKA()
{
    if (intermissionShowing()) {
        listenToIntermission(Listen::Off);
        _promezMenu->destroy();
    }
    auto& overlay = platform::deref(_gameMenu, "_gameMenu");
    listeners::off(kOverlayEvents, overlay, this);
    overlay.destroy();
    stopCounting();
    if (_LEVEL) {
        listeners::off(kLevelEvents, *_LEVEL, this);
        _LEVEL->destroy();
    }
}

void game61::fromPromToMini(Event&)
{
    stopListeningToPlay();
    auto& overlay = platform::deref(_gameMenu, "_gameMenu");
    overlay.ZATEM_TO_MINI();
    if (intermissionShowing()) listenToIntermission(Listen::Off);
    listeners::on(kOverlayEvents, overlay, this, kOverlayToMini);
}

void game61::Final_to_Minigame(Event&)
{
    // The teardown takes this handler off with the overlay's others.
    OCHISTKA();
    START_MINIGAME();
}

void game61::START_MINIGAME()
{
    _MiniGame = createMiniGames(_camera.get());
    if (!_MiniGame) {
        // A build without the mini-games screen: the road leads straight back, as leaving the screen would.
        platform::trace("level road: the mini-games screen is not in this build");
        if (PC::CURRENT_LEVEL == 0) PC::CURRENT_LEVEL = 1;
        Menu();
        return;
    }
    listeners::on(kMiniGameEvents, *_MiniGame.screen, this);
}

void game61::fromMiniToMain(Event&)
{
    // The screen is dropped here, inside its own dispatch: keep it alive until this handler returns.
    const MiniGamesScreen screen = std::move(_MiniGame);
    _MiniGame = {};
    listeners::off(kMiniGameEvents, *screen.screen, this);
    screen.DESTROY();
    Menu();
}

void game61::startPosition(int n)
{
    if (n < 1 || n > 42) {
        throw std::invalid_argument("--position " + std::to_string(n) + ": play positions are 1 to 42");
    }
    PC::CURRENT_LEVEL = n;
    Event chosen(AllEvents::VYBOR_UROVNIA);
    VyborUrovnia(chosen);
}

// ---- the progress-reset dialog ------------------------------------------------------------------------------

void game61::OBNULENIE_SCREEN(int n)
{
    if (NAGA) return;
    NAGA = platform::createClip("nag_screen");
    _camera3->addChild(NAGA);
    NAGA->gotoAndPlay(2);
    auto& panel = NAGA->clip("between_fly");
    panel.gotoAndStop(n);
    listeners::on(kDialogButtons, *NAGA, this);
    Zvuki::PLAY(ui::click);
}

void game61::removeDialogButtons()
{
    listeners::off(kDialogButtons, platform::deref(NAGA, "NAGA"), this);
}

void game61::clickYES(MouseEvent&)
{
    PC::OPENED_LEVELS = 1;
    PC::RESET_HI_SCORES();
    PC::RESET_GNORPARS();
    SOHRANENIE();
    removeDialogButtons();
    if (platform::deref(NAGA, "NAGA").clip("between_fly").currentFrame() == 6) {
        platform::deref(_MainMenu, "_MainMenu").REAL_CLEAR_DATA(1);
        naga_int = 6;
        Zvuki::PLAY(ui::click);
    } else {
        naga_int = 100;
    }
    listeners::on(kDocumentFrames, *this, this, kDialogClosing);
}

void game61::clickNO(MouseEvent&)
{
    removeDialogButtons();
    platform::deref(NAGA, "NAGA").gotoAndPlay(17);
    naga_int = 6;
    Zvuki::PLAY(ui::click);
    listeners::on(kDocumentFrames, *this, this, kDialogClosing);
}

void game61::renderNagaEnd(Event&)
{
    const int v = naga_int++;
    if (v == 109) {
        DEL_NAGA();
        if (intermissionShowing()) {
            PC::CURRENT_LEVEL = 1;
            Event restart(AllEvents::RESTART_LEVEL);
            restInProm(restart);
            Zvuki::PLAY(ui::click);
        } else {
            platform::deref(_MainMenu, "_MainMenu").REAL_START_NEW_GAME();
        }
    } else if (v == 9) {
        DEL_NAGA();
    }
}

void game61::DEL_NAGA()
{
    _camera3->removeChild(platform::deref(NAGA, "NAGA"));
    NAGA = nullptr;
    listeners::offStep(kDocumentFrames, *this, this, kDialogClosing);
}
