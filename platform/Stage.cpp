/*
 * Takes the stage's size from the asset library's constants and finds the current stage through
 * the running runtime.
 */
#include "platform/Stage.h"

#include "platform/Assets.h"
#include "platform/Runtime.h"

namespace platform {

Stage::Stage() = default;

std::shared_ptr<Stage> Stage::current()
{
    return Runtime::get().stagePtr();
}

int Stage::stageWidth() const
{
    return AssetLibrary::kStageWidth;
}

int Stage::stageHeight() const
{
    return AssetLibrary::kStageHeight;
}

} // namespace platform
