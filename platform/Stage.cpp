#include "platform/Stage.h"

#include "platform/Assets.h"

namespace platform {

Stage::Stage() = default;

int Stage::stageWidth() const
{
    return AssetLibrary::kStageWidth;
}

int Stage::stageHeight() const
{
    return AssetLibrary::kStageHeight;
}

} // namespace platform
