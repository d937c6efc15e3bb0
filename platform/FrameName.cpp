/*
 * Keeps a list of the living FrameName objects, which add themselves when constructed and leave
 * when destroyed, so that problems() can check each against a library.
 */
#include "platform/FrameName.h"

#include "platform/Assets.h"

#include <algorithm>

namespace platform {

namespace {
// Built on first use, so namespace-scope names in any source file can register during static
// initialisation, and the list outlives them.
std::vector<const FrameName*>& declarations()
{
    static std::vector<const FrameName*> all;
    return all;
}
} // namespace

FrameName::FrameName(std::string_view symbol, std::string_view name) : symbol_(symbol), name_(name)
{
    declarations().push_back(this);
}

FrameName::~FrameName()
{
    auto& all = declarations();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<std::string> FrameName::problems(const AssetLibrary& library)
{
    std::vector<std::string> out;
    for (const FrameName* f : declarations()) {
        const std::string who = "frame name \"" + f->name() + "\" of symbol \"" + f->symbol() + "\": ";
        const SymbolDef* def = library.symbol(f->symbol());
        if (!def) out.push_back(who + "the asset library has no symbol of that name");
        else if (!def->frameNames.contains(f->name())) out.push_back(who + "the symbol names no frame so");
    }
    return out;
}

} // namespace platform
