// A texture that nodes are drawn into, for content that is costly to draw
// every frame or must be composed once. Shared by reference count: every
// image showing it keeps it alive. What is drawn is kept as primitives and
// replayed by the backend into a render target when the content changes.
#pragma once

#include <memory>

#include "platform/gpu/Matrix.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

class Node;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    static std::shared_ptr<RenderTexture> create(int width, int height);

    int width() const { return source_->width(); }
    int height() const { return source_->height(); }
    const Texture& texture() const { return texture_; }
    // Draws node as it stands in its parent, moved further by parentMatrix.
    void draw(const Node& node, const Matrix& parentMatrix = {});
    void clear();
    size_t commandCount() const { return source_->commands().size(); }

private:
    std::shared_ptr<TextureSource> source_;
    Texture texture_;
};

}  // namespace platform::gpu
