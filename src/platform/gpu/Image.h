// A quad showing a texture, at the texture's size unless scaled. Its colour
// tints the texture (white shows it unchanged).
#pragma once

#include <memory>

#include "platform/gpu/Quad.h"
#include "platform/gpu/Texture.h"

namespace platform::gpu {

class Image : public Quad {
public:
    explicit Image(Texture texture);
    static std::shared_ptr<Image> create(Texture texture);

    const Texture& texture() const { return texture_; }
    // Keeps the current size; readjustSize takes the new texture's.
    void setTexture(Texture texture);
    void readjustSize();

    enum class Smoothing { Bilinear, Trilinear, None };
    Smoothing smoothing() const { return smoothing_; }
    void setSmoothing(Smoothing smoothing) { smoothing_ = smoothing; }

protected:
    void collectContent(const RenderState& state, std::vector<DrawCommand>& out) const override;
    // Appends one textured command for a part of the texture (texture units)
    // drawn into a local rectangle.
    void pushPiece(const RenderState& state, Rectangle part, Rectangle dest,
                   std::vector<DrawCommand>& out) const;

private:
    Texture texture_;
    Smoothing smoothing_ = Smoothing::Bilinear;
};

}  // namespace platform::gpu
