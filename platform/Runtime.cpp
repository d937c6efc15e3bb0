#include "platform/Runtime.h"

#include "platform/MovieClip.h"
#include "platform/SoundSystem.h"
#include "platform/detail/RuntimeImpl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

namespace {

std::unique_ptr<Runtime>& holder()
{
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}

// Null while no runtime exists and while the current one is being torn down.
Runtime* g_current = nullptr;
bool g_tearingDown = false;

// The phases of one tick, in the order they run. The order is written here and nowhere else.
enum class TickPhase { AdvancePlayheads, EnterFrame, Timers, SaveRetries };
constexpr std::array<TickPhase, 4> kTickOrder{TickPhase::AdvancePlayheads, TickPhase::EnterFrame, TickPhase::Timers,
                                              TickPhase::SaveRetries};

// Raises a flag for the life of a scope, lowering it on every way out.
class RaisedWhile {
public:
    explicit RaisedWhile(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedWhile() { flag_ = false; }
    RaisedWhile(const RaisedWhile&) = delete;
    RaisedWhile& operator=(const RaisedWhile&) = delete;

private:
    bool& flag_;
};

void collectClips(DisplayObject& node, std::vector<Runtime::Impl::SteppingClip>& out)
{
    auto* container = node.containerOrNull();
    if (!container) return;
    for (const auto& child : container->children()) {
        if (MovieClip* clip = child->clipOrNull()) out.push_back({clip, child});
        collectClips(*child, out);
    }
}

bool isUnder(const DisplayObject& object, const Stage& stage)
{
    const DisplayObject* top = &object;
    while (top->parent()) top = top->parent();
    return top == &stage;
}

// Every clip on the display list when the phase starts steps once, parents before children, bottom to top.
// Clips placed during the phase show their first frame until the next tick; clips a script took off the
// display list meanwhile do not step.
void advancePlayheads(Stage& stage, Runtime::Impl& impl)
{
    if (impl.steppingClipsAt != detail::displayListChanges()) {
        impl.steppingClips.clear();
        collectClips(stage, impl.steppingClips);
        impl.steppingClipsAt = detail::displayListChanges();
    }
    // The list is not touched again before the next tick's phase: a script that changes the display list only
    // makes that phase collect anew.
    const std::uint64_t atStart = *impl.steppingClipsAt;
    for (const auto& stepping : impl.steppingClips) {
        if (detail::displayListChanges() == atStart) {
            // Nothing moved since the phase started: the clip is on the stage, held by its parent. It holds
            // itself while a step runs a script or changes its children.
            stepping.clip->advancePlayhead();
        } else if (auto held = stepping.object.lock(); held && isUnder(*held, stage)) {
            stepping.clip->advancePlayhead();
        }
    }
}

void broadcastEnterFrame(Runtime::Impl& impl)
{
    impl.compactEnterFrame();
    // The registrations live now: those made during the broadcast are appended past `live` and first run on
    // the next tick. The list is not compacted while the broadcast walks it, so the indexes stay put.
    const std::size_t live = impl.enterFrame.size();
    const RaisedWhile broadcasting(impl.broadcasting);
    for (std::size_t i = 0; i < live; ++i) {
        const auto& entry = *impl.enterFrame[i];
        if (entry.removed) continue;
        EventDispatcher* dispatcher = entry.dispatcher;
        std::shared_ptr<DisplayObject> hold;
        if (auto* display = dispatcher->displayObjectOrNull()) hold = display->weak_from_this().lock();
        Event event(Event::ENTER_FRAME);
        event.target = dispatcher;
        event.currentTarget = dispatcher;
        event.eventPhase = EventPhase::AtTarget;
        runGuarded("enterFrame listener", [&] { entry.handler(event); });
    }
}

DisplayObject* hitIn(const DisplayObject& node, double x, double y)
{
    if (!node.clipRect.empty() && !node.stageClipRect().contains(x, y)) return nullptr;
    if (auto* container = node.containerOrNull()) {
        const auto& children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!(*it)->visible) continue;
            if (DisplayObject* hit = hitIn(**it, x, y)) return hit;
        }
    }
    if (node.mouseEnabled && node.ownStageRect().contains(x, y)) return const_cast<DisplayObject*>(&node);
    return nullptr;
}

} // namespace

// ---- detail -----------------------------------------------------------------------------------------

Runtime* detail::currentRuntime()
{
    return g_current;
}

Runtime* detail::runtimeUnlessTearingDown()
{
    return g_tearingDown ? nullptr : &Runtime::get();
}

void detail::onRemovedFromContainer(DisplayObject& removed)
{
    Runtime* rt = g_current;
    if (!rt) return;
    auto dragged = rt->impl().drag.lock();
    if (!dragged) return;
    auto* container = removed.containerOrNull();
    if (dragged.get() == &removed || (container && container->contains(*dragged))) rt->impl().drag.reset();
}

void detail::runDueTimers(Runtime& rt)
{
    auto& timers = rt.impl().timers;
    const double now = rt.nowMs();
    if (std::none_of(timers.begin(), timers.end(), [&](const auto& t) { return t.dueMs <= now; })) return;
    std::vector<detail::Timer> due;
    auto split = std::stable_partition(timers.begin(), timers.end(), [&](const auto& t) { return t.dueMs > now; });
    std::move(split, timers.end(), std::back_inserter(due));
    timers.erase(split, timers.end());
    // Earliest first; timers due at the same moment run in the order they were set.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.id < b.id;
    });
    for (auto& timer : due) runGuarded("timer", timer.fn);
}

void detail::Random::reseed(std::uint64_t seed)
{
    // splitmix64 spreads any seed, 0 included, over the four words of state.
    for (auto& word : s_) {
        seed += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
}

std::uint64_t detail::Random::next()
{
    auto rotl = [](std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); };
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

void Runtime::Impl::registerEnterFrame(std::shared_ptr<EventDispatcher::Entry> entry)
{
    enterFrame.push_back(std::move(entry));
    if (!broadcasting && enterFrame.size() >= compactAt) {
        compactEnterFrame();
        compactAt = 2 * enterFrame.size() + 64;
    }
}

void Runtime::Impl::compactEnterFrame()
{
    std::erase_if(enterFrame, [](const auto& e) { return e->removed; });
}

// ---- Runtime ----------------------------------------------------------------------------------------

Runtime& Runtime::get()
{
    auto& rt = holder();
    if (!rt) {
        rt.reset(new Runtime());
        g_current = rt.get();
        g_tearingDown = false;
    }
    return *rt;
}

Runtime& Runtime::reset(AssetLibrary assets, DeviceSettings device)
{
    auto& rt = holder();
    rt.reset();   // the old world goes first, so nothing of it registers with the new one
    rt.reset(new Runtime());
    g_current = rt.get();
    g_tearingDown = false;
    rt->assets_ = std::move(assets);
    rt->device_ = std::move(device);
    rt->gameCenter_.authenticated = rt->device_.gameCenterAuthenticated;
    return *rt;
}

Runtime::Runtime()
    : stage_(std::make_shared<Stage>()), audio_(makeHeadlessAudio()), impl_(std::make_unique<Impl>())
{
    sound_ = std::make_unique<SoundSystem>();
}

Runtime::~Runtime()
{
    g_current = nullptr;
    g_tearingDown = true;
    // The stage's objects may hold sound channels and listeners: drop them while the rest still exists.
    stage_.reset();
}

void Runtime::tick()
{
    const double rate = stage_->frameRate;
    if (!(rate > 0)) return;   // frame rate 0 (or nonsense): no ticks at all
    // A tick walks lists it keeps between ticks; one started from a handler of another would rebuild them
    // under the outer walk.
    if (impl_->ticking) throw std::logic_error("Runtime::tick called from inside a tick");
    const RaisedWhile ticking(impl_->ticking);
    // The clock counts ticks from the last change of rate (or idle time) and multiplies, instead of summing
    // periods: at rates that do not divide 1000 a sum drifts, and timers due exactly on a tick would slip.
    if (rate != clockRate_) {
        clockRate_ = rate;
        clockEpochMs_ = nowMs_;
        ticksSinceEpoch_ = 0;
    }
    ++ticksSinceEpoch_;
    nowMs_ = clockEpochMs_ + static_cast<double>(ticksSinceEpoch_) * 1000.0 / rate;
    audio_->update(nowMs_);
    for (TickPhase phase : kTickOrder) {
        switch (phase) {
        case TickPhase::AdvancePlayheads: advancePlayheads(*stage_, *impl_); break;
        case TickPhase::EnterFrame: broadcastEnterFrame(*impl_); break;
        case TickPhase::Timers: detail::runDueTimers(*this); break;
        case TickPhase::SaveRetries: detail::retryDueSaves(*this); break;
        }
    }
    ++ticks_;
}

void Runtime::idle(double ms)
{
    if (ms > 0) nowMs_ += ms;
    clockEpochMs_ = nowMs_;
    ticksSinceEpoch_ = 0;
    audio_->update(nowMs_);
    detail::runDueTimers(*this);
    detail::retryDueSaves(*this);
}

DisplayObject* Runtime::hitTarget(double x, double y) const
{
    // The stage itself takes no presses: it receives whatever hits nothing.
    const auto& children = stage_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->visible) continue;
        if (DisplayObject* hit = hitIn(**it, x, y)) return hit;
    }
    return nullptr;
}

namespace {

void deliverMouse(Runtime& rt, const char* type, double x, double y)
{
    auto& impl = rt.impl();
    // The dragged object moves before any listener of this event sees the pointer.
    if (auto dragged = impl.drag.lock()) {
        if (dragged->onStage()) {
            Point p = dragged->parent() ? dragged->parent()->globalToLocal({x, y}) : Point{x, y};
            dragged->x = p.x + impl.dragOffset.x;
            dragged->y = p.y + impl.dragOffset.y;
        } else {
            impl.drag.reset();
        }
    }
    DisplayObject* hit = rt.hitTarget(x, y);
    std::shared_ptr<DisplayObject> target = hit ? hit->shared_from_this() : rt.stagePtr();
    target->dispatchEvent(MouseEvent(type, x, y));
}

} // namespace

void Runtime::mouseDown(double x, double y)
{
    pointer_ = {x, y};
    deliverMouse(*this, MouseEvent::MOUSE_DOWN, x, y);
}

void Runtime::mouseMove(double x, double y)
{
    pointer_ = {x, y};
    deliverMouse(*this, MouseEvent::MOUSE_MOVE, x, y);
}

void Runtime::mouseUp(double x, double y)
{
    pointer_ = {x, y};
    deliverMouse(*this, MouseEvent::MOUSE_UP, x, y);
}

DisplayObject* Runtime::dragTarget() const
{
    auto dragged = impl_->drag.lock();
    if (!dragged || !dragged->onStage()) return nullptr;
    return dragged.get();
}

void Runtime::activate()
{
    stage_->dispatchEvent(Event(Event::ACTIVATE));
}

void Runtime::deactivate()
{
    stage_->dispatchEvent(Event(Event::DEACTIVATE));
}

double Runtime::random()
{
    return impl_->random.nextDouble();
}

void Runtime::seed(std::uint64_t seed)
{
    impl_->random.reseed(seed);
}

unsigned Runtime::setTimeout(std::function<void()> fn, double ms)
{
    const unsigned id = impl_->nextTimerId++;
    const double delay = std::isnan(ms) || ms < 0 ? 0 : ms;
    impl_->timers.push_back({id, nowMs_ + delay, std::move(fn)});
    return id;
}

std::size_t Runtime::pendingTimers() const
{
    return impl_->timers.size();
}

void Runtime::setAudioBackend(std::shared_ptr<AudioBackend> audio)
{
    audio_ = audio ? std::move(audio) : makeHeadlessAudio();
}

void Runtime::openUrl(const std::string& url)
{
    trace_.emit({{"url", url}});
    if (urlOpener_) urlOpener_(url);
}

} // namespace platform
