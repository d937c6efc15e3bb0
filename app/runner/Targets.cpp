#include "app/runner/Runner.h"

#include "platform/Stage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gnorp {
namespace {

using platform::DisplayObject;
using platform::DisplayObjectContainer;

// The chain of `path` ends at `object` when its name is the last component and each earlier component names
// the direct parent of the one after it.
bool endsWithPath(const DisplayObject& object, const std::vector<std::string>& path)
{
    const DisplayObject* o = &object;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!o || o->name != *it) return false;
        o = o->parent();
    }
    return true;
}

void collectMatches(const DisplayObjectContainer& container, const std::vector<std::string>& path,
                    std::vector<const DisplayObject*>& out)
{
    for (const auto& child : container.children()) {
        if (!child || !child->visible) continue;
        if (endsWithPath(*child, path)) out.push_back(child.get());
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(child.get())) collectMatches(*c, path, out);
    }
}

// Whether the object or a visible descendant has a rectangle that takes presses at all.
bool takesPresses(const DisplayObject& object)
{
    if (object.mouseEnabled && !object.ownStageRect().empty()) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&object)) {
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
        if (!o->name.empty()) {
            parts.push_back(o->name);
            continue;
        }
        const auto& siblings = o->parent()->children();
        auto it = std::find_if(siblings.begin(), siblings.end(), [o](const auto& s) { return s.get() == o; });
        parts.push_back("#" + std::to_string(it - siblings.begin()));
    }
    std::string s;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) s += (s.empty() ? "" : ".") + *it;
    return s;
}

Resolved resolveTarget(const Target& target, platform::Runtime& runtime)
{
    if (target.isPoint) return {target.x, target.y, {}};

    std::vector<const DisplayObject*> matches;
    collectMatches(runtime.stage(), target.path, matches);
    const std::string written = "'" + target.text() + "'";
    if (matches.empty()) throw std::runtime_error("no visible object matches " + written);
    if (matches.size() > 1) {
        std::string list;
        for (const auto* m : matches) list += (list.empty() ? "" : ", ") + namePath(*m);
        throw std::runtime_error(written + " matches " + std::to_string(matches.size()) + " objects: " + list);
    }

    const DisplayObject& object = *matches.front();
    const std::string full = namePath(object);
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
                               (atCentre ? namePath(*atCentre) : std::string("the stage"));
    if (!takesPresses(object)) throw std::runtime_error(written + " (" + full + ") takes no presses;" + goesTo);
    throw std::runtime_error(written + " (" + full + ") is covered:" + goesTo);
}

} // namespace gnorp
