#include "shell/game61.h"

#include "core/AllEvents.h"
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/Document.h"
#include "platform/Runtime.h"
#include "shell/MainMenu.h"
#include "shell/SaveArray.h"

using platform::Event;
using PC = PhisicConstants;
namespace sa = savearray;

platform::SoundTransform game61::_MELTF(1, 0);

namespace {

platform::Stage& theStage() { return platform::Runtime::get().stage(); }

int intAt(const platform::Value::Array& a, int i) { return a[static_cast<std::size_t>(i)].asInt(); }
bool boolAt(const platform::Value::Array& a, int i) { return a[static_cast<std::size_t>(i)].asBool(); }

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
        loadStoredArray(stored->second.asArray());
    } else {
        if (stored != polschetchik->data.end()) {
            platform::trace("save array: the store's info holds " + sa::describe(stored->second) +
                            ", not an array; starting as a first run");
        }
        buildFirstRunArray();
    }

    activationStage_ = platform::Runtime::get().stagePtr();
    theStage().addEventListener(Event::DEACTIVATE, this, &game61::deactivateAll);
    theStage().addEventListener(Event::ACTIVATE, this, &game61::activateALL);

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
    if (auto stage = activationStage_.lock()) {
        stage->removeEventListener(Event::DEACTIVATE, this, &game61::deactivateAll);
        stage->removeEventListener(Event::ACTIVATE, this, &game61::activateALL);
    }
}

void game61::loadStoredArray(const platform::Value::Array& stored)
{
    _info = stored;
    // The stored array is outside input; everything below reads the checked copy, while _info keeps the
    // entries the game does not own (index 62, the entries past the friend list) for rewriting in place.
    const platform::Value::Array a = sa::checked(stored);
    PC::LANGUAGE_GAME = intAt(a, sa::kLanguage);
    PC::GOOGLE_START_GAME_POKAZ = boolAt(a, sa::kGooglePokaz);
    const int friends = intAt(a, sa::kFriendCount);
    PC::AR_FRIENDS.clear();
    for (int i = 0; i < friends; ++i) PC::AR_FRIENDS.push_back(a[static_cast<std::size_t>(sa::kFriends + i)]);
    if (stored.size() > static_cast<std::size_t>(sa::kSentToStore)) _info[sa::kSentToStore] = a[sa::kSentToStore];
    loadFields(a);
}

void game61::buildFirstRunArray()
{
    _info.assign(sa::kSostAjast + 1, platform::Value(0));
    _info[sa::kOpenedLevels] = 1;
    _info[sa::kHints] = 1000;
    _info[sa::kAdsAllowed] = false;
    PC::LANG_PRESTART(platform::Capabilities::language());
    _info[sa::kLanguage] = PC::LANGUAGE_GAME;
    _info[sa::kSentToStore] = false;
    _info[sa::kPassFlag] = true;
    _info[sa::kSostAjast] = 0;
    loadFields(_info);
}

void game61::loadFields(const platform::Value::Array& a)
{
    PC::OPENED_LEVELS = intAt(a, sa::kOpenedLevels);
    PC::HINTS_INT = intAt(a, sa::kHints);
    PC::ADS_ALLOWED = boolAt(a, sa::kAdsAllowed);
    PC::CHANGE_ALL_LEVEL_SCORES(a, sa::kScores);
    PC::CHANGE_KEY_PRESTART(a, sa::kKeys);
    PC::PRESTART_GNORPARS_MINIGAMES(a, sa::kGnorpars);
    keptFlag62_ = a[sa::kPassFlag];
    PC::SOST_AJAST = intAt(a, sa::kSostAjast);
}

void game61::SOHRANENIE()
{
    const std::size_t friends = PC::AR_FRIENDS.size();
    const std::size_t needed = sa::kFriends + friends;
    if (_info.size() < needed) _info.resize(needed);

    _info[sa::kOpenedLevels] = PC::OPENED_LEVELS;
    _info[sa::kHints] = PC::HINTS_INT;
    _info[sa::kAdsAllowed] = PC::ADS_ALLOWED;
    for (std::size_t i = 0; i < 42; ++i) _info[sa::kScores + i] = PC::HI_SCORES[i];
    for (std::size_t i = 0; i < 10; ++i) _info[sa::kKeys + i] = PC::KEYS_ARRAY[i];
    _info[sa::kLanguage] = PC::LANGUAGE_GAME;
    _info[sa::kSentToStore] = PC::BOO_CROSS;
    _info[sa::kGnorpars] = PC::GNORPARS;
    for (std::size_t i = 0; i < 4; ++i) _info[sa::kEarnings + i] = PC::M_ARRAY_SCORE[i];
    _info[sa::kPassFlag] = keptFlag62_;
    _info[sa::kSostAjast] = PC::SOST_AJAST;
    _info[sa::kGooglePokaz] = PC::GOOGLE_START_GAME_POKAZ;
    _info[sa::kFriendCount] = static_cast<int>(friends);
    for (std::size_t i = 0; i < friends; ++i) _info[sa::kFriends + i] = PC::AR_FRIENDS[i];

    polschetchik->data["info"] = _info;
    platform::Runtime::get().trace().emit({{"save", sa::toJson(platform::Value(_info))}});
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
    Zvuki::DOP_CH_3(51);

    if (!_MainMenu) {
        _MainMenu = std::make_shared<MainMenu>(_camera);
    } else if (PC::CURRENT_LEVEL != 0) {
        _MainMenu->SELECT_LEVEL_MENU(PC::CURRENT_LEVEL);
    } else {
        _MainMenu->MAIN_SCREEN();
    }

    _MainMenu->addEventListener(AllEvents::VYBOR_UROVNIA, this, &game61::VyborUrovnia);
    _MainMenu->addEventListener(AllEvents::CLEAR, this, &game61::ClearData);
    _MainMenu->addEventListener(AllEvents::MOREGAMES, this, &game61::clickMORE);
    _MainMenu->addEventListener(AllEvents::SAVING_FUNCTION, this, &game61::SAVING);
    _MainMenu->addEventListener(AllEvents::MINI_GAME_VYBRAN, this, &game61::MINIGAME_VYBRAN);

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
    _MainMenu->removeEventListener(AllEvents::VYBOR_UROVNIA, this, &game61::VyborUrovnia);
    _MainMenu->removeEventListener(AllEvents::CLEAR, this, &game61::ClearData);
    _MainMenu->removeEventListener(AllEvents::MOREGAMES, this, &game61::clickMORE);
    _MainMenu->removeEventListener(AllEvents::SAVING_FUNCTION, this, &game61::SAVING);
    _MainMenu->removeEventListener(AllEvents::MINI_GAME_VYBRAN, this, &game61::MINIGAME_VYBRAN);
    _MainMenu->destroy();
    _main_BOO_for_submit = false;
}

void game61::START_LEVEL()
{
    PC::HINTS_BOO = false;
    Zvuki::STOP_3();
    if (PC::CURRENT_LEVEL >= 1 && PC::CURRENT_LEVEL <= 42) {
        const int n = PC::LEVEL_ARRAY[static_cast<std::size_t>(PC::CURRENT_LEVEL - 1)];
        if (n >= 1 && n <= 42) {
            if (auto level = createLevel(n, _camera.get())) _LEVEL = level;
        }
    }
    Zvuki::GAME_MUSIC();
    MyInterface::showAdmobFull(0);
}

void game61::START_MINIGAME() {}

// ---- the progress-reset dialog ------------------------------------------------------------------------------

void game61::OBNULENIE_SCREEN(int) {}

// ---- registration with the runtime ---------------------------------------------------------------------------

namespace {

bool registerDocument()
{
    auto& hooks = platform::documentHooks();
    hooks.createDocument = [] { return std::make_shared<game61>(); };
    auto previous = hooks.resetGameState;
    hooks.resetGameState = [previous] {
        if (previous) previous();
        game61::_MELTF = platform::SoundTransform(1, 0);
    };
    return true;
}

[[maybe_unused]] const bool documentRegistered = registerDocument();

} // namespace
