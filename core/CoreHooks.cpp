// Registers the core's part of the document hooks: the state snapshot of the runner's final line and the
// reset of every static of the core. Game parts with statics of their own wrap resetGameState (call the
// previous hook, then reset their own).
#include "core/MyInterface.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "platform/Document.h"

namespace {

void resetCoreState()
{
    PhisicConstants::resetDefaults();
    Zvuki::resetDefaults();
    MyInterface::resetDefaults();
}

bool registerCoreHooks()
{
    auto& hooks = platform::documentHooks();
    hooks.state = [] { return PhisicConstants::snapshot(); };
    auto previous = hooks.resetGameState;
    hooks.resetGameState = [previous] {
        if (previous) previous();
        resetCoreState();
    };
    return true;
}

[[maybe_unused]] const bool coreHooksRegistered = registerCoreHooks();

} // namespace
