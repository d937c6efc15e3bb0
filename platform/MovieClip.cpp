#include "platform/MovieClip.h"

#include "platform/Assets.h"
#include "platform/FrameName.h"
#include "platform/Picture.h"
#include "platform/Runtime.h"
#include "platform/detail/RuntimeImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

struct ClassEntry {
    ClipFactory factory;
    std::optional<StopFrames> stops;   // set for stop-only classes, so the check can measure them
    int registrations = 1;
};

std::map<std::string, ClassEntry, std::less<>>& registry()
{
    static std::map<std::string, ClassEntry, std::less<>> classes;
    return classes;
}

void addEntry(std::string symbolName, ClassEntry entry)
{
    auto [it, added] = registry().try_emplace(std::move(symbolName), std::move(entry));
    if (!added) ++it->second.registrations;
}

// The class's instance with the symbol bound, its playhead on frame 1 but not yet entered.
std::shared_ptr<MovieClip> instantiate(std::string_view symbolName, const SymbolDef*& def)
{
    def = Runtime::get().assets().symbol(symbolName);
    if (!def) throw NullReferenceError("no symbol \"" + std::string(symbolName) + "\" in the asset library");
    const ClipFactory* factory = SymbolClasses::find(symbolName);
    auto clip = factory ? (*factory)() : std::make_shared<MovieClip>();
    if (!clip) throw NullReferenceError("the class of symbol \"" + std::string(symbolName) + "\" made no clip");
    return clip;
}

// A child takes its placement's position and transform.
void takePlacement(DisplayObject& object, const Placement& p)
{
    object.x = p.x;
    object.y = p.y;
    object.rotation = p.rotation;
    object.scaleX = p.scaleX;
    object.scaleY = p.scaleY;
    object.alpha = p.alpha;
    object.textSet = p.textSet;
}

} // namespace

// ---- SymbolClasses ------------------------------------------------------------------------------------

StopFrames StopFrames::range(int first, int last, std::initializer_list<int> more)
{
    StopFrames s{};
    for (int f = first; f <= last; ++f) s.frames_.push_back(f);
    s.frames_.insert(s.frames_.end(), more);
    return s;
}

bool SymbolClasses::add(std::string symbolName, ClipFactory factory)
{
    addEntry(std::move(symbolName), {std::move(factory), std::nullopt});
    return true;
}

bool SymbolClasses::addStops(std::initializer_list<StopSymbol> table)
{
    for (const auto& row : table) {
        std::string name(row.name);
        ClipFactory factory = [name, stops = row.stops] {
            auto clip = std::make_shared<MovieClip>();
            MovieClip* self = clip.get();   // the script belongs to the clip, so it never outlives it
            const auto stop = [self] { self->stop(); };
            if (stops.everyFrame()) {
                const SymbolDef* def = Runtime::get().assets().symbol(name);
                for (int f = 0; def && f < def->frames; ++f) clip->addFrameScript({{f, stop}});
            } else {
                for (int frame : stops.frames()) clip->addFrameScript({{frame - 1, stop}});
            }
            return clip;
        };
        addEntry(std::move(name), {std::move(factory), row.stops});
    }
    return true;
}

const ClipFactory* SymbolClasses::find(std::string_view symbolName)
{
    auto& classes = registry();
    auto it = classes.find(symbolName);
    return it == classes.end() ? nullptr : &it->second.factory;
}

bool SymbolClasses::stopsOnEveryFrame(std::string_view symbolName)
{
    auto& classes = registry();
    auto it = classes.find(symbolName);
    return it != classes.end() && it->second.stops && it->second.stops->everyFrame();
}

std::vector<std::string> SymbolClasses::names()
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : registry()) out.push_back(name);
    return out;
}

std::vector<std::string> SymbolClasses::problems(const AssetLibrary& library)
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : registry()) {
        const std::string who = "symbol class \"" + name + "\": ";
        if (entry.registrations > 1) {
            out.push_back(who + "registered " + std::to_string(entry.registrations) + " times");
        }
        const SymbolDef* def = library.symbol(name);
        if (!def) {
            out.push_back(who + "the asset library has no symbol of that name");
            continue;
        }
        if (!entry.stops) continue;
        for (int frame : entry.stops->frames()) {
            if (frame < 1 || frame > def->frames) {
                out.push_back(who + "stop frame " + std::to_string(frame) + " outside its " +
                              std::to_string(def->frames) + " frames");
            }
        }
    }
    return out;
}

std::shared_ptr<MovieClip> createClip(std::string_view symbolName)
{
    const SymbolDef* def = nullptr;
    auto clip = instantiate(symbolName, def);
    clip->bindSymbol(*def);
    clip->enterFrame(1);
    return clip;
}

// ---- MovieClip ----------------------------------------------------------------------------------------

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const
{
    return symbol_ ? std::max(1, symbol_->frames) : 1;
}

const std::string& MovieClip::symbolName() const
{
    static const std::string none;
    return symbol_ ? symbol_->name : none;
}

void MovieClip::gotoAndStop(double frame)
{
    playing_ = false;
    goTo(frame);
}

void MovieClip::gotoAndPlay(double frame)
{
    playing_ = true;
    goTo(frame);
}

void MovieClip::gotoAndStop(const FrameName& frame)
{
    gotoAndStop(frameOf(frame));
}

void MovieClip::gotoAndPlay(const FrameName& frame)
{
    gotoAndPlay(frameOf(frame));
}

int MovieClip::frameOf(const FrameName& frame) const
{
    const std::string who = "frame \"" + frame.name() + "\" of symbol \"" + frame.symbol() + "\"";
    if (!symbol_ || symbol_->name != frame.symbol()) {
        throw ArgumentError(who + " asked of a clip of " + (symbol_ ? "symbol \"" + symbol_->name + "\"" : "no symbol"));
    }
    auto it = symbol_->frameNames.find(frame.name());
    if (it == symbol_->frameNames.end()) throw ArgumentError(who + ": the symbol names no frame so");
    return it->second;
}

void MovieClip::stop()
{
    playing_ = false;
}

void MovieClip::play()
{
    playing_ = true;
}

void MovieClip::goTo(double frame)
{
    // Computed frame numbers are truncated, then clamped; NaN shows frame 1.
    int target = 1;
    if (!std::isnan(frame)) {
        double clamped = std::clamp(std::trunc(frame), 1.0, static_cast<double>(totalFrames()));
        target = static_cast<int>(clamped);
    }
    if (target == currentFrame_) return;
    // A frame script may remove this clip from its parent and drop the last reference to it.
    auto self = weak_from_this().lock();
    enterFrame(target);
}

void MovieClip::addFrameScript(std::initializer_list<std::pair<int, FrameScript>> scripts)
{
    for (const auto& [index, script] : scripts) scripts_[index] = script;
}

std::vector<int> MovieClip::scriptedFrames() const
{
    std::vector<int> frames;
    for (const auto& [index, script] : scripts_) frames.push_back(index + 1);
    return frames;
}

Look MovieClip::currentLook() const
{
    Look shown = look;
    if (symbol_ && currentFrame_ >= 1 && static_cast<std::size_t>(currentFrame_) <= symbol_->frameLabels.size()) {
        shown.label = symbol_->frameLabels[static_cast<std::size_t>(currentFrame_ - 1)];
    }
    if (look.framePictures) shown.picture = pictureOnFrame(*look.framePictures, currentFrame_);
    return shown;
}

void MovieClip::advancePlayhead()
{
    if (!playing_) return;
    const int total = totalFrames();
    if (total <= 1) return;   // a one-frame clip does not re-enter its frame every tick
    if (currentFrame_ >= total && symbol_ && !symbol_->loop) {
        playing_ = false;   // played once: it holds its last frame
        return;
    }
    const int next = currentFrame_ >= total ? 1 : currentFrame_ + 1;
    if (!enteringRunsAnything(next)) {
        currentFrame_ = next;
        if (!stretchTweens_.empty()) applyTweens(next);
        return;
    }
    // A frame script may remove this clip from its parent and drop the last reference to it.
    auto self = weak_from_this().lock();
    enterFrame(next);
}

MovieClip::Stretch MovieClip::stretchOf(int frame) const
{
    auto after = std::upper_bound(keyframes_.begin(), keyframes_.end(), frame);
    Stretch stretch{frame, frame};
    if (after != keyframes_.begin()) stretch.first = *std::prev(after);
    stretch.last = after == keyframes_.end() ? std::numeric_limits<int>::max() : *after - 1;
    return stretch;
}

bool MovieClip::enteringRunsAnything(int frame) const
{
    if (scripts_.contains(frame - 1)) return true;
    if (!symbol_) return false;
    return runOf_.size() != symbol_->placements.size() || !placedStretch_.contains(frame);
}

void MovieClip::bindSymbol(const SymbolDef& def)
{
    symbol_ = &def;
    look = def.look;
    mouseEnabled = def.mouseEnabled;
    currentFrame_ = 1;

    computeRuns();
    placed_.clear();
}

void MovieClip::computeRuns()
{
    // Chain each placement to an earlier one of the same name and symbol that ends on the frame before it.
    const auto& ps = symbol_->placements;
    runOf_.assign(ps.size(), 0);
    tweened_.clear();
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (ps[i].tween) tweened_.push_back(i);
    }
    std::vector<char> continued(ps.size(), false);
    for (std::size_t i = 0; i < ps.size(); ++i) {
        runOf_[i] = i;
        for (std::size_t j = 0; j < i; ++j) {
            if (ps[j].to + 1 == ps[i].from && !continued[j] && ps[j].name == ps[i].name &&
                ps[j].symbol == ps[i].symbol && ps[j].isText == ps[i].isText) {
                runOf_[i] = runOf_[j];
                continued[j] = true;
                break;
            }
        }
    }

    keyframes_ = {1};
    for (const Placement& p : ps) {
        keyframes_.push_back(p.from);
        if (p.to < std::numeric_limits<int>::max()) keyframes_.push_back(p.to + 1);
    }
    std::erase_if(keyframes_, [](int frame) { return frame < 1; });
    std::sort(keyframes_.begin(), keyframes_.end());
    keyframes_.erase(std::unique(keyframes_.begin(), keyframes_.end()), keyframes_.end());
    placedStretch_ = {};
}

void MovieClip::enterFrame(int frame)
{
    currentFrame_ = frame;
    placeChildren(frame);
    if (currentFrame_ != frame) return;   // a child's frame-1 script moved this playhead: that frame ran

    auto it = scripts_.find(frame - 1);
    if (it == scripts_.end()) return;
    FrameScript script = it->second;   // the script may replace itself
    auto where = [this, frame] {
        return (symbol_ ? symbol_->name : className()) + " frame " + std::to_string(frame) + " script";
    };
    runGuarded(where, script);
}

void MovieClip::removePlaced(std::size_t run)
{
    auto it = placed_.find(run);
    if (it == placed_.end()) return;
    auto object = it->second.object.lock();
    placed_.erase(it);
    if (object && object->parent() == this) removeChild(*object);
}

void MovieClip::placeChildren(int frame)
{
    if (!symbol_) return;
    const SymbolDef* def = symbol_;
    const auto& ps = def->placements;
    // A library edited in place (tools, tests) may have changed the symbol under a live clip.
    // Its children start over.
    if (runOf_.size() != ps.size()) {
        while (!placed_.empty()) removePlaced(placed_.begin()->first);
        computeRuns();
    }
    // The same placements as on the frame shown: every child is already where this frame puts it (or was
    // taken away by a script and stays away), tweens aside.
    if (placedStretch_.contains(frame)) {
        if (!stretchTweens_.empty()) applyTweens(frame);
        return;
    }
    placedStretch_ = {};
    stretchTweens_.clear();   // they point into placed_, which changes now

    std::vector<std::size_t> active;   // placement indexes on this frame, bottom to top
    std::vector<bool> runActive(ps.size(), false);
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (ps[i].from <= frame && frame <= ps[i].to) {
            active.push_back(i);
            runActive[runOf_[i]] = true;
        }
    }

    // Children of runs that do not reach this frame leave; coming back later makes new instances.
    std::vector<std::size_t> leaving;
    for (const auto& [run, placed] : placed_) {
        if (!runActive[run]) leaving.push_back(run);
    }
    for (std::size_t run : leaving) removePlaced(run);

    for (std::size_t i : active) {
        const Placement& p = ps[i];
        const std::size_t run = runOf_[i];
        if (auto found = placed_.find(run); found != placed_.end()) {
            if (found->second.placement == i) continue;   // same keyframe: the child stays where it is
            auto object = found->second.object.lock();
            // A child a script took away stays away until its run ends.
            if (object && object->parent() == this) {
                takePlacement(*object, p);
                found->second.placement = i;
            }
            continue;
        }

        std::shared_ptr<DisplayObject> object;
        std::shared_ptr<MovieClip> clip;
        if (p.isText) {
            auto text = std::make_shared<TextField>();
            text->text = p.text.text;
            text->width = p.text.width;
            text->height = p.text.height;
            text->fontSize = p.text.fontSize;
            text->textColor = p.text.color;
            text->align = p.text.align;
            text->mouseEnabled = p.mouseEnabled;
            object = text;
        } else {
            const SymbolDef* childDef = nullptr;
            clip = instantiate(p.symbol, childDef);
            clip->bindSymbol(*childDef);
            object = clip;
        }
        object->name = p.name;
        takePlacement(*object, p);
        placed_[run] = Placed{object, i};

        // Above the nearest lower placement that is shown; children added by code stay above the timeline's.
        int index = 0;
        for (auto below = std::find(active.begin(), active.end(), i); below != active.begin();) {
            --below;
            auto lower = placed_.find(runOf_[*below]);
            if (lower == placed_.end()) continue;
            auto lowerObject = lower->second.object.lock();
            if (!lowerObject || lowerObject->parent() != this) continue;
            auto pos = std::find(children_.begin(), children_.end(), lowerObject);
            index = static_cast<int>(pos - children_.begin()) + 1;
            break;
        }
        addChildAt(object, index);

        if (clip) {
            clip->enterFrame(1);
            // A child's frame-1 script sent this clip elsewhere; that goto placed its own children.
            if (currentFrame_ != frame || symbol_ != def) return;
        }
    }
    placedStretch_ = stretchOf(frame);
    for (std::size_t i : tweened_) {
        if (frame < ps[i].from || frame > ps[i].to) continue;
        // A run whose child kept the position of an earlier placement had that child taken away by a script.
        auto found = placed_.find(runOf_[i]);
        if (found != placed_.end() && found->second.placement == i) stretchTweens_.push_back({i, &found->second});
    }
    if (!stretchTweens_.empty()) applyTweens(frame);
}

void MovieClip::applyTweens(int frame)
{
    const auto& ps = symbol_->placements;
    for (const auto& [i, placed] : stretchTweens_) {
        const Placement& p = ps[i];
        auto object = placed->object.lock();
        if (!object || object->parent() != this) continue;   // taken away by a script
        const Tween& tween = *p.tween;
        int step = frame - p.from;
        if (frame < p.to) step -= step % tween.every;
        const double t = easeProgress(tween.ease, static_cast<double>(step) / (p.to - p.from));
        auto between = [t](double start, const std::optional<double>& end) { return end ? start + (*end - start) * t : start; };
        object->x = between(p.x, tween.x);
        object->y = between(p.y, tween.y);
        object->rotation = between(p.rotation, tween.rotation);
        object->scaleX = between(p.scaleX, tween.scaleX);
        object->scaleY = between(p.scaleY, tween.scaleY);
        object->alpha = between(p.alpha, tween.alpha);
    }
}

} // namespace platform
