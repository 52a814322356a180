// A solid rectangle of one colour.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gpu/Node.h"

namespace platform::gpu {

// Its size is fixed from outside: only subclasses can call setQuadSize, while the inherited
// setWidth and setHeight scale the node.
class Quad : public Node {
public:
    Quad(float width, float height, std::uint32_t rgb = 0xFFFFFF);
    static std::shared_ptr<Quad> create(float width, float height, std::uint32_t rgb = 0xFFFFFF);

    std::uint32_t color() const { return color_; }
    // Masking before the comparison means a value differing only above bit 23 does not mark the
    // stage dirty.
    void setColor(std::uint32_t rgb) { change(color_, rgb & 0xFFFFFF); }

    Rectangle localBounds() const override { return {0, 0, quadWidth_, quadHeight_}; }

protected:
    void collectContent(const RenderState& state, std::vector<DrawCommand>& out) const override;
    void setQuadSize(float width, float height) {
        change(quadWidth_, width);
        change(quadHeight_, height);
    }

private:
    float quadWidth_;
    float quadHeight_;
    std::uint32_t color_;
};

}  // namespace platform::gpu
