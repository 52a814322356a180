/*
 * Records node trees as draw commands on a shared render-target source; successive draws add up
 * until clear is called.
 */
#include "platform/gpu/RenderTexture.h"

#include "platform/gpu/Node.h"

namespace platform::gpu {

// Sizes of zero or less become 1. source_ must stay declared before texture_, which is built from
// it.
RenderTexture::RenderTexture(int width, int height)
    : source_(TextureSource::makeRenderTarget(width > 0 ? width : 1, height > 0 ? height : 1)),
      texture_(source_) {}

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::draw(const Node& node, const Matrix& parentMatrix) {
    RenderState state;
    state.matrix = parentMatrix;
    state.clip = Rectangle{0, 0, static_cast<float>(width()), static_cast<float>(height())};
    std::vector<DrawCommand> commands;
    node.collect(state, commands);
    source_->appendCommands(std::move(commands));
}

void RenderTexture::clear() {
    source_->clearCommands();
}

}  // namespace platform::gpu
