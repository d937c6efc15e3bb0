#pragma once
// Everything game code uses of the runtime.
#include "platform/DisplayObject.h"
#include "platform/Errors.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Extensions.h"
#include "platform/MovieClip.h"
#include "platform/Services.h"
#include "platform/SharedObject.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
