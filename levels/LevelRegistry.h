#pragma once
// Level classes by number, so the shell can construct the class that the position table names. Each level's
// .cpp registers itself with GNORP_LEVEL_CLASS at namespace scope.
#include "levels/AllLevels.h"

#include <functional>
#include <memory>
#include <vector>

using LevelFactory = std::function<std::shared_ptr<AllLevels>(platform::DisplayObjectContainer* container)>;

// Returns true so it can initialise a static. A second registration of a number replaces the first; an empty
// factory takes the number away again.
bool registerLevel(int classNumber, LevelFactory factory);
// The factory registered under classNumber; empty when none (a test that stands in for a class puts it back).
LevelFactory levelFactory(int classNumber);
// Constructs level class classNumber on container (the level adds its scene clip to it); null when no class
// is registered under that number.
std::shared_ptr<AllLevels> createLevel(int classNumber, platform::DisplayObjectContainer* container);
// The registered class numbers, ascending.
std::vector<int> registeredLevels();

// At namespace scope at the bottom of the level's .cpp:  GNORP_LEVEL_CLASS(Level5, 5);
#define GNORP_LEVEL_CLASS(Class, number)                                                              \
    [[maybe_unused]] static const bool gnorp_level_class_##Class = ::registerLevel(                   \
        number, [](::platform::DisplayObjectContainer* container) -> std::shared_ptr<AllLevels> {     \
            return std::make_shared<Class>(container);                                                \
        })
