#include "shell/GameStartup.h"

#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "platform/Document.h"
#include "shell/game61.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace gnorp {

void installGame()
{
    auto& hooks = platform::documentHooks();
    hooks = {};

    // Every static of the game back to its start-up default, the core's first.
    hooks.resetGameState = [] {
        PhisicConstants::resetDefaults();
        Zvuki::resetDefaults();
        MyInterface::resetDefaults();
        game61::_MELTF = platform::SoundTransform(1, 0);
        game61::chosenLanguage.reset();
    };
    hooks.state = [] { return PhisicConstants::snapshot(); };
    hooks.chooseLanguage = [](const std::string& language) { game61::chosenLanguage = language; };
    hooks.interfaceLanguage = [] {
        return PhisicConstants::LANG_ARR[static_cast<std::size_t>(PhisicConstants::LANGUAGE_GAME)];
    };

    // The document of the current run, for the position hook; the runtime owns it.
    static std::weak_ptr<game61> current;
    hooks.createDocument = [] {
        auto document = std::make_shared<game61>();
        current = document;
        return document;
    };
    hooks.startPosition = [](int position) {
        auto document = current.lock();
        if (!document) throw std::logic_error("--position: the game has no document yet");
        document->startPosition(position);
    };
}

} // namespace gnorp
