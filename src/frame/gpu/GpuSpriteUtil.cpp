/*
 * Sets the alpha and the greyscale colour matrix; a second call changes nothing more.
 */
#include "frame/gpu/GpuSpriteUtil.h"

#include "platform/gpu/ColorMatrix.h"

namespace frame::gpu {

void GpuSpriteUtil::greyOut(platform::gpu::Node& object, float alpha) {
    object.setAlpha(alpha);
    object.setColorMatrix(platform::gpu::ColorMatrix::greyscale());
}

}  // namespace frame::gpu
