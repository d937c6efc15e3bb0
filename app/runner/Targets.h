#pragma once
// Finding what a script's target names on the stage.
#include "app/runner/Script.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DisplayObject;
class Runtime;
}

namespace gnorp {

// Where a target is: the point to press, and the full name path of the object found ("" for a point).
struct Resolved {
    double x = 0, y = 0;
    std::string object;
};
// Throws std::runtime_error (no match, several matches with their full paths, a covered object).
Resolved resolveTarget(const Target& target, platform::Runtime& runtime);
// The visible object a name path names, found as a script's target is (see app/README.md): each component
// names an object whose parent the component before it names ("@N" by its place in its parent), and the
// path may start anywhere below the stage. Null when no visible object matches; when several do and the path
// is not written in full from the stage, throws std::runtime_error listing them.
platform::DisplayObject* findVisible(const std::vector<std::string>& path, platform::Runtime& runtime);
platform::DisplayObject* findVisible(std::string_view dottedPath, platform::Runtime& runtime);
// The full name path of an object from the stage down; unnamed objects show as "#index" in their parent.
std::string namePath(const platform::DisplayObject& object);

} // namespace gnorp
