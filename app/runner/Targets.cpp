#include "app/runner/Targets.h"

#include "platform/Runtime.h"

#include "platform/Stage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gnorp {
namespace {

using platform::DisplayObject;
using platform::DisplayObjectContainer;

// The place of an object among its parent's children.
std::size_t indexInParent(const DisplayObject& o)
{
    const auto& siblings = o.parent()->children();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&o](const auto& s) { return s.get() == &o; });
    return static_cast<std::size_t>(it - siblings.begin());
}

// "@N": the component names a child by its place in its parent, so unnamed objects (and one of several
// siblings of one name) can be written in a script.
bool matchesComponent(const DisplayObject& o, const std::string& part)
{
    if (part.size() > 1 && part[0] == '@' && part.find_first_not_of("0123456789", 1) == std::string::npos) {
        return o.parent() && part.size() < 12 && indexInParent(o) == std::stoul(part.substr(1));
    }
    return o.name == part;
}

// The chain of `path` ends at `object` when the object matches the last component and each earlier component
// matches the direct parent of the one after it.
bool endsWithPath(const DisplayObject& object, const std::vector<std::string>& path)
{
    const DisplayObject* o = &object;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!o || !matchesComponent(*o, *it)) return false;
        o = o->parent();
    }
    return true;
}

// Every object from the stage down by its place: unique, and always writable in a script.
std::string placePath(const DisplayObject& object)
{
    std::string s;
    for (const DisplayObject* o = &object; o && o->parent(); o = o->parent()) {
        s = "@" + std::to_string(indexInParent(*o)) + (s.empty() ? "" : ".") + s;
    }
    return s;
}

void collectMatches(DisplayObjectContainer& container, const std::vector<std::string>& path,
                    std::vector<DisplayObject*>& out)
{
    for (const auto& child : container.children()) {
        if (!child || !child->visible) continue;
        if (endsWithPath(*child, path)) out.push_back(child.get());
        if (auto* c = child->containerOrNull()) collectMatches(*c, path, out);
    }
}

// Whether the object or a visible descendant has a rectangle that takes presses at all.
bool takesPresses(const DisplayObject& object)
{
    if (object.mouseEnabled && !object.ownStageRect().empty()) return true;
    if (auto* c = object.containerOrNull()) {
        for (const auto& child : c->children()) {
            if (child && child->visible && takesPresses(*child)) return true;
        }
    }
    return false;
}

bool isSelfOrDescendant(const DisplayObject* hit, const DisplayObject& object)
{
    for (const DisplayObject* o = hit; o; o = o->parent()) {
        if (o == &object) return true;
    }
    return false;
}

std::string formatPoint(double x, double y)
{
    auto fmt = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "(" + fmt(x) + ", " + fmt(y) + ")";
}

} // namespace

std::string namePath(const DisplayObject& object)
{
    std::vector<std::string> parts;
    for (const DisplayObject* o = &object; o && o->parent(); o = o->parent()) {
        // A name a script could not write as one component (empty, or holding a dot, a blank or a '#') is
        // given by place instead.
        const bool writable = !o->name.empty() && o->name[0] != '@' &&
                              o->name.find_first_of(". \t#\r\n") == std::string::npos;
        parts.push_back(writable ? o->name : "@" + std::to_string(indexInParent(*o)));
    }
    std::string s;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) s += (s.empty() ? "" : ".") + *it;
    return s;
}

DisplayObject* findVisible(const std::vector<std::string>& path, platform::Runtime& runtime)
{
    std::vector<DisplayObject*> matches;
    collectMatches(runtime.stage(), path, matches);
    if (matches.empty()) return nullptr;
    if (matches.size() == 1) return matches.front();

    // A path written in full from the stage, as the list below gives them, picks its object.
    std::string text;
    for (const auto& part : path) text += (text.empty() ? "" : ".") + part;
    std::vector<DisplayObject*> exact;
    for (auto* m : matches) {
        if (namePath(*m) == text || placePath(*m) == text) exact.push_back(m);
    }
    if (exact.size() == 1) return exact.front();

    // Each object by its full path, or by place where two full paths are the same; a long list is cut.
    std::vector<std::string> paths;
    for (const auto* m : matches) paths.push_back(namePath(*m));
    std::string list;
    constexpr std::size_t kListed = 10;
    for (std::size_t i = 0; i < matches.size() && i < kListed; ++i) {
        const bool shared = std::count(paths.begin(), paths.end(), paths[i]) > 1;
        list += (list.empty() ? "" : ", ") + shown(shared ? placePath(*matches[i]) : paths[i], 200);
    }
    if (matches.size() > kListed) list += " and " + std::to_string(matches.size() - kListed) + " more";
    throw std::runtime_error("'" + shown(text) + "' matches " + std::to_string(matches.size()) + " objects: " + list);
}

DisplayObject* findVisible(std::string_view path, platform::Runtime& runtime)
{
    std::vector<std::string> parts;
    while (true) {
        const std::size_t dot = path.find('.');
        parts.emplace_back(path.substr(0, dot));
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
    }
    return findVisible(parts, runtime);
}

Resolved resolveTarget(const Target& target, platform::Runtime& runtime)
{
    if (target.isPoint) return {target.x, target.y, {}};

    const DisplayObject* found = findVisible(target.path, runtime);
    const std::string written = "'" + shown(target.text()) + "'";
    if (!found) throw std::runtime_error("no visible object matches " + written);

    const DisplayObject& object = *found;
    const std::string full = shown(namePath(object), 200);
    const platform::Rect bounds = object.stageBounds();
    if (bounds.empty()) throw std::runtime_error(written + " (" + full + ") has no area to press");

    // A grid over the bounds, tried from the centre outwards, so a zone partly covered by another object is
    // still pressed where it shows.
    constexpr int kGrid = 9;
    struct Candidate {
        double x, y, distance;
    };
    std::vector<Candidate> points;
    const double cx = bounds.x + bounds.width / 2, cy = bounds.y + bounds.height / 2;
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            double px = bounds.x + (i + 0.5) * bounds.width / kGrid;
            double py = bounds.y + (j + 0.5) * bounds.height / kGrid;
            points.push_back({px, py, std::hypot(px - cx, py - cy)});
        }
    }
    std::stable_sort(points.begin(), points.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance < b.distance;
    });
    for (const auto& p : points) {
        if (isSelfOrDescendant(runtime.hitTarget(p.x, p.y), object)) return {p.x, p.y, full};
    }
    const DisplayObject* atCentre = runtime.hitTarget(cx, cy);
    const std::string goesTo = " a press at its centre " + formatPoint(cx, cy) + " goes to " +
                               (atCentre ? shown(namePath(*atCentre), 200) : std::string("the stage"));
    if (!takesPresses(object)) throw std::runtime_error(written + " (" + full + ") takes no presses;" + goesTo);
    throw std::runtime_error(written + " (" + full + ") is covered:" + goesTo);
}

} // namespace gnorp
