/*
 * Runs a level from scene construction to teardown as one table-driven state machine. Building the
 * scene loads the zone, checkpoint and counter tables, hooks the frame handler and arms the
 * starting zones. Taps then reach handlers that may set otchet, and while it is 1 or more each
 * frame advances it and fires the checkpoints of the new value. The hint step and hint lock move
 * alongside, with the lock and found keys held in PhisicConstants, outside the level. Teardown
 * needs the scene clip still present, so dropping it comes after the listeners are removed.
 */
#include "levels/AllLevels.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"

#include <algorithm>

using platform::Event;
using platform::MouseEvent;

AllLevels::AllLevels() = default;

AllLevels::~AllLevels()
{
    // Virtual calls no longer reach the derived level here, so this uses the private cleanup
    // instead of cleanUpBeforeRemoving. After a normal destroy it finds _sprite null and returns.
    unhookQuietly();
}

void AllLevels::destroy()
{
    cleanUpBeforeRemoving();
}

void AllLevels::buildScene(platform::DisplayObjectContainer* container, std::string_view sceneSymbol)
{
    // These virtual calls reach the level's own tables because its constructor calls buildScene;
    // from the base constructor they would return the empty defaults.
    zones_ = zones();
    checkpoints_ = CheckpointTable(checkpoints());
    counters_ = counters();
    _sprite = platform::createClip(sceneSymbol);
    if (!container) throw platform::NullReferenceError("null reference: container");
    container->addChild(_sprite);
    _sprite->addEventListener(Event::ENTER_FRAME, this, &AllLevels::render1);
    for (const auto& z : zones_) {
        if (z.armedAtStart()) armRow(z);
    }
}

std::vector<int> AllLevels::checkpointValues() const
{
    return checkpoints_.values();
}

// The increment comes before the lookup: a handler that sets otchet to 1 gets the checkpoint of 2
// on the next frame, so counting never reaches a row at 1.
void AllLevels::render1(Event&)
{
    // Rows of one value act in the order the table lists them, all on the value reached this frame.
    if (otchet >= 1) checkpoints_.reach(++otchet);
    for (const auto& c : counters_) c.advance();
}

void AllLevels::endWith(const char* outcome)
{
    sprite().removeEventListener(Event::ENTER_FRAME, this, &AllLevels::render1);
    dispatchEvent(AllEvents(outcome));
}

void AllLevels::cleanUpBeforeRemoving()
{
    DEL_LIS();
    if (keyLevel_) DESTROY_KEYS();
    sprite().removeEventListener(Event::ENTER_FRAME, this, &AllLevels::render1);
    // The scene leaves its parent, then _sprite becomes null; a scene already off the display list raises
    // NullReferenceError, as removing it from a null parent would.
    auto* parent = sprite().parent();
    if (!parent) throw platform::NullReferenceError("null reference: _sprite.parent");
    parent->removeChild(*_sprite);
    _sprite = nullptr;
    // The loop channel starts with 1000 repeats, so without this stop it would play on into the
    // next screen.
    if (channels.loop) Zvuki::STOP_GAME_DOP_CH();
    if (channels.third) Zvuki::STOP_3();
}

platform::DisplayObject& AllLevels::sceneChild(std::string_view path) const
{
    platform::DisplayObject* node = &sprite();
    // For "girl.z_girls" the first pass steps to girl and leaves "z_girls"; the second finds no
    // dot, steps to z_girls and empties the path. An empty path returns the scene itself.
    while (!path.empty()) {
        const auto dot = path.find('.');
        auto* container = node->containerOrNull();
        if (!container) throw platform::NullReferenceError("null reference: " + std::string(path));
        node = &container->child(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return *node;
}

const char* AllLevels::eventOf(Zone::On on)
{
    switch (on) {
    case Zone::On::Release: return MouseEvent::MOUSE_UP;
    case Zone::On::Move: return MouseEvent::MOUSE_MOVE;
    case Zone::On::Press: break;
    }
    return MouseEvent::MOUSE_DOWN;
}

const AllLevels::Zone& AllLevels::row(std::string_view path, Tap handler) const
{
    for (const auto& z : zones_) {
        if (z.path == path && z.handler == handler) return z;
    }
    throw platform::NullReferenceError("no zone " + std::string(path) + " with that handler in the zone table");
}

void AllLevels::armRow(const Zone& zone)
{
    auto& target = sceneChild(zone.path);
    if (zone.path != SCENE) target.buttonMode = true;
    if (zone.onlyAtRest()) {
        const During also = zone.also;
        // Tested at each event, not when arming. With a During of 5 to 9 the handler runs at
        // otchet 0 or 7 but not at 12; the default 1 to 0 includes no value.
        target.addEventListener(eventOf(zone.on), this, zone.handler,
                                [also](const AllLevels& l) { return l.otchet == 0 || also.includes(l.otchet); });
    } else {
        target.addEventListener(eventOf(zone.on), this, zone.handler);
    }
}

void AllLevels::disarmRow(const Zone& zone)
{
    auto& target = sceneChild(zone.path);
    if (zone.path != SCENE) target.buttonMode = false;
    target.removeEventListener(eventOf(zone.on), this, zone.handler);
}

void AllLevels::arm(std::string_view path)
{
    bool found = false;
    for (const auto& z : zones_) {
        if (z.path != path) continue;
        armRow(z);
        found = true;
    }
    if (!found) throw platform::NullReferenceError("no zone " + std::string(path) + " in the zone table");
}

void AllLevels::disarm(std::string_view path)
{
    // A path without a row is ignored here, whereas arm raises an error for it.
    for (const auto& z : zones_) {
        if (z.path == path) disarmRow(z);
    }
}

void AllLevels::DEL_LIS()
{
    for (const auto& z : zones_) disarmRow(z);
}

void AllLevels::unhookQuietly() noexcept
{
    if (!_sprite) return;
    _sprite->removeEventListener(Event::ENTER_FRAME, this, &AllLevels::render1);
    for (const auto& z : zones_) {
        // Caught per zone, so one missing clip does not keep the remaining listeners attached; an
        // exception leaving this noexcept function would end the program.
        try {
            sceneChild(z.path).removeEventListener(eventOf(z.on), this, z.handler);
        } catch (const platform::NullReferenceError&) {
            // A zone missing from the scene holds no listener of this level.
        }
    }
    if (auto duck = _sprite->getChildByName("z_duck")) {
        duck->removeEventListener(MouseEvent::MOUSE_DOWN, this, &AllLevels::TakeKey);
    }
}

void AllLevels::START_HINT()
{
    HINTS_FUNCITON(HINT, HINT, SHOW_STEP);
}

void AllLevels::HINTS_FUNCITON(int frameOffset, int step, HintMode mode)
{
    // HINT and the lock stay unchanged too, not just the overlay.
    if (HINT_PEREDELAN) return;
    // The overlay shows a page only while the lock is set: a step call made with no hint on screen leaves
    // the overlay blank and just records the step for the next request.
    if (PhisicConstants::HINTS_BOO) sprite().clip("hint").gotoAndStop(frameOffset + 2);
    HINT = step;
    // The lock changes last because the overlay test above needs its old value: STEP_REACHED must
    // first send a shown hint to frame 1 (-1 + 2), then unlock.
    HINTS_OVER(mode);
}

void AllLevels::startClosing(int at)
{
    DEL_LIS();
    otchet = at;
    closeHints();
}

void AllLevels::HINTS_OVER(HintMode mode)
{
    if (mode == CLOSING) {
        PhisicConstants::HINTS_BOO = true;
    } else if (mode == STEP_REACHED) {
        PhisicConstants::HINTS_BOO = false;
    }
}

namespace {
// The key table has ten entries; an index outside it is a fault of the level, reported like a missing child.
void checkKeyIndex(int n)
{
    if (n < 0 || n >= static_cast<int>(std::size(PhisicConstants::KEYS_ARRAY))) {
        throw platform::NullReferenceError("no hidden key with index " + std::to_string(n));
    }
}
} // namespace

void AllLevels::KEYS_START(int n)
{
    _keyNumber = n;
    checkKeyIndex(_keyNumber);
    // Set only after the index check, so teardown skips DESTROY_KEYS for a rejected index.
    keyLevel_ = true;
    if (PhisicConstants::KEYS_ARRAY[_keyNumber] == 0) {
        sprite().child("z_duck").addEventListener(MouseEvent::MOUSE_DOWN, this, &AllLevels::TakeKey);
    } else {
        sprite().clip("duck_found").gotoAndStop(75);
    }
}

void AllLevels::TakeKey(MouseEvent&)
{
    // Removed first, so a second tap cannot take the key again.
    sprite().child("z_duck").removeEventListener(MouseEvent::MOUSE_DOWN, this, &AllLevels::TakeKey);
    PhisicConstants::TAKE_KEY(_keyNumber);
    sprite().clip("duck_found").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s_gui_duck);
    dispatchEvent(AllEvents(AllEvents::TAKE_KEY));
}

void AllLevels::DESTROY_KEYS()
{
    checkKeyIndex(_keyNumber);
    if (PhisicConstants::KEYS_ARRAY[_keyNumber] == 0) {
        sprite().child("z_duck").removeEventListener(MouseEvent::MOUSE_DOWN, this, &AllLevels::TakeKey);
    }
}
