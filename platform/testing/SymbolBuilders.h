#pragma once
// Symbols built in code, for tests and benchmarks that need no asset files.
#include "platform/Assets.h"

#include <string>
#include <utility>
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

} // namespace platform::testing
