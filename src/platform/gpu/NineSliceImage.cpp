#include "platform/gpu/NineSliceImage.h"

#include <algorithm>

namespace platform::gpu {

NineSliceImage::NineSliceImage(Texture texture, Rectangle grid)
    : Image(std::move(texture)), grid_(grid) {}

std::shared_ptr<NineSliceImage> NineSliceImage::create(Texture texture, Rectangle grid) {
    return std::make_shared<NineSliceImage>(std::move(texture), grid);
}

void NineSliceImage::setGrid(Rectangle grid) {
    change(grid_, grid);
}

void NineSliceImage::setWidth(float width) {
    setScaleX(1);
    setQuadSize(std::max(0.0f, width), localBounds().height);
}

void NineSliceImage::setHeight(float height) {
    setScaleY(1);
    setQuadSize(localBounds().width, std::max(0.0f, height));
}

void NineSliceImage::setSize(float width, float height) {
    setWidth(width);
    setHeight(height);
}

namespace {

struct Span {
    float from, size;
};

// Splits one axis into three source spans and three destination spans; the
// borders shrink proportionally when the target is smaller than both borders.
void splitAxis(float textureSize, float gridStart, float gridSize, float target, Span source[3],
               Span dest[3]) {
    float before = std::clamp(gridStart, 0.0f, textureSize);
    float middle = std::clamp(gridSize, 0.0f, textureSize - before);
    float after = textureSize - before - middle;
    source[0] = {0, before};
    source[1] = {before, middle};
    source[2] = {before + middle, after};
    float borders = before + after;
    float factor = borders > target && borders > 0 ? target / borders : 1.0f;
    // Each inner edge is computed once and the sizes are taken from the
    // edges, so neighbouring pieces meet exactly.
    float edges[4] = {0, before * factor, 0, target};
    edges[2] = std::max(edges[1], target - after * factor);
    for (int i = 0; i < 3; ++i) {
        dest[i] = {edges[i], edges[i + 1] - edges[i]};
    }
}

}  // namespace

void NineSliceImage::collectContent(const RenderState& state, std::vector<DrawCommand>& out) const {
    if (!texture().valid()) {
        return;
    }
    Rectangle bounds = localBounds();
    Span srcX[3], dstX[3], srcY[3], dstY[3];
    splitAxis(texture().width(), grid_.x, grid_.width, bounds.width, srcX, dstX);
    splitAxis(texture().height(), grid_.y, grid_.height, bounds.height, srcY, dstY);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            pushPiece(state, {srcX[col].from, srcY[row].from, srcX[col].size, srcY[row].size},
                      {dstX[col].from, dstY[row].from, dstX[col].size, dstY[row].size}, out);
        }
    }
}

}  // namespace platform::gpu
