#include "levels/AllLevels.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"

using platform::MouseEvent;

AllLevels::AllLevels() = default;
AllLevels::~AllLevels() = default;

void AllLevels::destroy()
{
    cleanUpBeforeRemoving();
}

void AllLevels::cleanUpBeforeRemoving() {}

void AllLevels::buildScene(platform::DisplayObjectContainer* container, std::string_view sceneSymbol)
{
    _sprite = platform::createClip(sceneSymbol);
    if (!container) throw platform::NullReferenceError("null reference: container");
    container->addChild(_sprite);
}

void AllLevels::detachScene()
{
    auto* parent = sprite().parent();
    if (!parent) throw platform::NullReferenceError("null reference: _sprite.parent");
    parent->removeChild(*_sprite);
    _sprite = nullptr;
}

void AllLevels::START_HINT()
{
    HINTS_FUNCITON(HINT, HINT, 1);
}

void AllLevels::HINTS_FUNCITON(int frameOffset, int step, int mode)
{
    if (HINT_PEREDELAN) return;
    // The overlay shows a page only while the lock is set: a step call made with no hint on screen leaves
    // the overlay blank and just records the step for the next request.
    if (PhisicConstants::HINTS_BOO) sprite().clip("hint").gotoAndStop(frameOffset + 2);
    HINT = step;
    HINTS_OVER(mode);
}

void AllLevels::HINTS_OVER(int mode)
{
    if (mode == 3) {
        PhisicConstants::HINTS_BOO = true;
    } else if (mode == 2) {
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
    if (PhisicConstants::KEYS_ARRAY[_keyNumber] == 0) {
        sprite().child("z_duck").addEventListener(MouseEvent::MOUSE_DOWN, this, &AllLevels::TakeKey);
    } else {
        sprite().clip("duck_found").gotoAndStop(75);
    }
}

void AllLevels::TakeKey(MouseEvent&)
{
    sprite().child("z_duck").removeEventListener(MouseEvent::MOUSE_DOWN, this, &AllLevels::TakeKey);
    PhisicConstants::TAKE_KEY(_keyNumber);
    sprite().clip("duck_found").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(380);
    dispatchEvent(AllEvents(AllEvents::TAKE_KEY));
}

void AllLevels::DESTROY_KEYS()
{
    checkKeyIndex(_keyNumber);
    if (PhisicConstants::KEYS_ARRAY[_keyNumber] == 0) {
        sprite().child("z_duck").removeEventListener(MouseEvent::MOUSE_DOWN, this, &AllLevels::TakeKey);
    }
}
