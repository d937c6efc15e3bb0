#pragma once
// The accessibility setter of interface clips whose text fields screen readers skip.
#include "platform/DisplayObject.h"
#include "platform/Services.h"

#include <memory>

// Makes `field` silent for frame `frame` of its clip. The field gets a fresh properties object only when it
// last got its properties on another frame (or never); `lastFrame` remembers that frame per field.
inline void setSilentAccessibility(platform::Dictionary<platform::TextField, int>& lastFrame,
                                   platform::TextField& field, int frame)
{
    auto key = std::static_pointer_cast<platform::TextField>(field.shared_from_this());
    const int* last = lastFrame.find(key);
    if (last != nullptr && *last == frame) return;
    lastFrame[key] = frame;
    field.accessibilityProperties = std::make_shared<platform::AccessibilityProperties>();
    field.accessibilityProperties->silent = true;
}
