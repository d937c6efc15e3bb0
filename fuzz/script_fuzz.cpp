// Fuzz target: a script as the runner parses it. Never crashes or throws anything but a ScriptError, and
// every message is short and free of raw control bytes.
#include "app/runner/Runner.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const gnorp::Script script = gnorp::parseScript(text, "fuzz.play");
        gnorp::StepWalker walker(script);
        for (int i = 0; i < 100000; ++i) {
            const gnorp::Step* step = walker.next();
            if (!step) break;
            if (step->kind == gnorp::Step::Kind::Repeat || step->kind == gnorp::Step::Kind::End) std::abort();
            if (step->kind == gnorp::Step::Kind::Tap && !step->target.isPoint && step->target.path.empty()) std::abort();
        }
    } catch (const gnorp::ScriptError& e) {
        const std::string message = e.what();
        for (const char c : message) {
            if (static_cast<unsigned char>(c) < 0x20) {
                std::fprintf(stderr, "raw control byte in: %s\n", gnorp::shown(message, 400).c_str());
                std::abort();
            }
        }
        if (message.size() > 600) {
            std::fprintf(stderr, "a message of %zu bytes\n", message.size());
            std::abort();
        }
    }
    return 0;
}
