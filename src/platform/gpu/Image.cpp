#include "platform/gpu/Image.h"

namespace platform::gpu {

Image::Image(Texture texture)
    : Quad(texture.width(), texture.height()), texture_(std::move(texture)) {}

std::shared_ptr<Image> Image::create(Texture texture) {
    return std::make_shared<Image>(std::move(texture));
}

void Image::setTexture(Texture texture) {
    if (!(texture_ == texture)) {
        texture_ = std::move(texture);
        markDirty();
    }
}

void Image::readjustSize() {
    setQuadSize(texture_.width(), texture_.height());
}

void Image::collectContent(const RenderState& state, std::vector<DrawCommand>& out) const {
    if (!texture_.valid()) {
        return;
    }
    Rectangle bounds = localBounds();
    float sx = texture_.width() > 0 ? bounds.width / texture_.width() : 0;
    float sy = texture_.height() > 0 ? bounds.height / texture_.height() : 0;
    // A trimmed texture's region sits inside its frame, offset by -frame.x/y.
    Rectangle region = texture_.region();
    float offsetX = texture_.frame() ? -texture_.frame()->x : 0;
    float offsetY = texture_.frame() ? -texture_.frame()->y : 0;
    Rectangle dest{offsetX * sx, offsetY * sy, region.width * sx, region.height * sy};
    pushPiece(state, {offsetX, offsetY, region.width, region.height}, dest, out);
}

void Image::pushPiece(const RenderState& state, Rectangle part, Rectangle dest,
                      std::vector<DrawCommand>& out) const {
    if (part.isEmpty() || dest.isEmpty()) {
        return;
    }
    // part is in frame units; map to source pixels through the region.
    float offsetX = texture_.frame() ? -texture_.frame()->x : 0;
    float offsetY = texture_.frame() ? -texture_.frame()->y : 0;
    const Rectangle& region = texture_.region();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Texture;
    command.transform = state.matrix;
    command.dest = dest;
    command.source = {region.x + part.x - offsetX, region.y + part.y - offsetY, part.width,
                      part.height};
    command.texture = texture_.source();
    command.color = color();
    command.alpha = state.alpha;
    command.colorMatrix = state.colorMatrix;
    command.clip = state.clip;
    out.push_back(std::move(command));
}

}  // namespace platform::gpu
