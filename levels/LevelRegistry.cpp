/*
 * Keeps one map from class number to factory for the whole program, which registerLevel changes
 * and the lookups only read.
 */
#include "levels/LevelRegistry.h"

#include <map>

namespace {
// Function-local so registrations from static initialisers of any translation unit find it constructed.
std::map<int, LevelFactory>& registry()
{
    static std::map<int, LevelFactory> levels;
    return levels;
}
} // namespace

bool registerLevel(int classNumber, LevelFactory factory)
{
    if (factory) {
        registry()[classNumber] = std::move(factory);
    } else {
        // Erasing a number that was never registered changes nothing.
        registry().erase(classNumber);
    }
    return true;
}

LevelFactory levelFactory(int classNumber)
{
    auto it = registry().find(classNumber);
    return it == registry().end() ? LevelFactory{} : it->second;
}

std::shared_ptr<AllLevels> createLevel(int classNumber, platform::DisplayObjectContainer* container)
{
    // find adds no entry for an unknown number; operator[] would insert an empty factory, and
    // registeredLevels would then list it.
    auto it = registry().find(classNumber);
    if (it == registry().end()) return nullptr;
    return it->second(container);
}

std::vector<int> registeredLevels()
{
    std::vector<int> numbers;
    for (const auto& [number, factory] : registry()) numbers.push_back(number);
    return numbers;
}
