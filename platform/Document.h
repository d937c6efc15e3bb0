#pragma once
// How the program reaches the game without knowing its classes: the game registers its document class (the
// object the runtime puts on the stage at start-up), a way to start a play position directly, and the
// snapshot of its global state that the runner writes as {"state": {...}}.
#include "platform/DisplayObject.h"
#include "platform/Trace.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct DocumentHooks {
    // Builds the document object; the caller adds it to the stage. Called once per run, after the runtime
    // has been reset and configured.
    std::function<std::shared_ptr<DisplayObject>()> createDocument;
    // Starts play position n (1-based) as if it had been chosen in the level select. Optional.
    std::function<void(int position)> startPosition;
    // Every field of the game's global state, by name. Optional.
    std::function<TraceObject()> state;
    // Restores every static of the game to its start-up default (for tests and repeated runs). Optional.
    std::function<void()> resetGameState;
    // The player named the interface language for this run (a language code, as Capabilities.language): the
    // game shows it even where its saved progress holds another. Called after resetGameState and before
    // createDocument. Optional.
    std::function<void(const std::string& language)> chooseLanguage;
    // The interface language the game shows now (a code of the asset library's languages), for what the host
    // draws over the game in words of its own. Optional: the device's language stands in.
    std::function<std::string()> interfaceLanguage;
};

// The one set of hooks. The game fills the members it has in its start-up step, which the host (the runner,
// the window, a test program) calls once before it builds the document.
DocumentHooks& documentHooks();

} // namespace platform
