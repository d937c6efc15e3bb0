#pragma once
// The pictures a symbol's clip shows, read from the asset library without building the clip: what a front
// end needs to make them ready before the clip appears.
#include "platform/Picture.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class AssetLibrary;

struct ShownPicture {
    std::shared_ptr<const Picture> picture;
    double width = 0, height = 0;   // stage units, with the placements' scales folded in
    bool firstFrame = false;        // shown on the clip's first frame (the clip and every holder on frame 1)
};

// Every picture of the symbol's own look and of its children's, down the tree, at the size it is shown when
// the clip is placed unscaled (a placement's own scale, before any tween). The first frame's pictures come
// first; a picture shown at one size is listed once. An unknown symbol has none.
std::vector<ShownPicture> symbolPictures(const AssetLibrary& assets, std::string_view symbol);

} // namespace platform
