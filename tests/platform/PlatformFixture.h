#pragma once
// Shared helpers of the platform's tests: a fresh runtime per test, symbols built in code, and a record of
// every trace line so a test can assert that no error was swallowed.
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::testing {

inline Placement clipAt(std::string name, std::string symbol, int from, int to, double x = 0, double y = 0)
{
    Placement p;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.from = from;
    p.to = to;
    p.x = x;
    p.y = y;
    return p;
}

inline Placement textAt(std::string name, std::string text, int from, int to)
{
    Placement p;
    p.name = std::move(name);
    p.isText = true;
    p.text.text = std::move(text);
    p.from = from;
    p.to = to;
    return p;
}

inline SymbolDef symbolDef(std::string name, int frames, std::vector<Placement> placements = {})
{
    SymbolDef def;
    def.name = std::move(name);
    def.frames = frames;
    def.placements = std::move(placements);
    return def;
}

// A symbol with a drawn rectangle that takes presses.
inline SymbolDef boxDef(std::string name, Rect rect, std::vector<Placement> placements = {})
{
    SymbolDef def = symbolDef(std::move(name), 1, std::move(placements));
    def.look.drawn = true;
    def.look.rect = rect;
    def.mouseEnabled = true;
    return def;
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { resetWith({}); }
    void TearDown() override { Runtime::reset(); }

    Runtime& resetWith(std::vector<SymbolDef> symbols)
    {
        AssetLibrary lib;
        for (auto& def : symbols) lib.addSymbol(std::move(def));
        Runtime& rt = Runtime::reset(std::move(lib));
        lines.clear();
        rt.trace().setSink([this](const TraceObject& line) { lines.push_back(line); });
        return rt;
    }
    Runtime& rt() { return Runtime::get(); }
    void add(SymbolDef def) { rt().mutableAssets().addSymbol(std::move(def)); }

    std::vector<std::string> errors() const
    {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            if (line.contains("error")) out.push_back(line["error"].get<std::string>());
        }
        return out;
    }

    std::vector<TraceObject> lines;
};

} // namespace platform::testing
