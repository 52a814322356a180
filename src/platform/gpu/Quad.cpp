/*
 * Turns a plain coloured rectangle into a single draw command carrying the matrix, alpha, colour
 * matrix and clip inherited from its ancestors.
 */
#include "platform/gpu/Quad.h"

namespace platform::gpu {

// Bits above the low 24 are dropped, as in setColor, so 0xFF00FF00 is kept as 0x00FF00.
Quad::Quad(float width, float height, std::uint32_t rgb)
    : quadWidth_(width), quadHeight_(height), color_(rgb & 0xFFFFFF) {}

std::shared_ptr<Quad> Quad::create(float width, float height, std::uint32_t rgb) {
    return std::make_shared<Quad>(width, height, rgb);
}

void Quad::collectContent(const RenderState& state, std::vector<DrawCommand>& out) const {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.transform = state.matrix;
    command.dest = localBounds();
    command.color = color_;
    command.alpha = state.alpha;
    command.colorMatrix = state.colorMatrix;
    command.clip = state.clip;
    out.push_back(std::move(command));
}

}  // namespace platform::gpu
