// Greys a display object out: each colour channel becomes the mean of the
// three, alpha passes through.
#pragma once

#include "platform/gpu/Node.h"

namespace frame::gpu {

struct GpuSpriteUtil {
    static void greyOut(platform::gpu::Node& object, float alpha = 1);
};

}  // namespace frame::gpu
