// What AlignUtil aligns to: a node of the GPU tree (its bounds in its
// parent's space) or a rectangle. A null node is a missing reference.
#pragma once

#include <concepts>
#include <memory>
#include <optional>

#include "platform/gpu/Node.h"
#include "platform/gpu/Rectangle.h"

namespace frame::core::utils {

class AlignReference {
public:
    AlignReference(const platform::gpu::Node* node) {  // NOLINT: implicit by design
        if (node != nullptr) {
            bounds_ = node->bounds();
            position_ = platform::gpu::Point{node->x(), node->y()};
            rotation_ = node->rotation();
        }
    }
    template <typename T>
    requires std::derived_from<T, platform::gpu::Node> AlignReference(
        const std::shared_ptr<T>& node)  // NOLINT
        : AlignReference(static_cast<const platform::gpu::Node*>(node.get())) {}
    AlignReference(const platform::gpu::Rectangle& rect)  // NOLINT
        : bounds_(rect), position_(platform::gpu::Point{rect.x, rect.y}) {}

    bool valid() const { return bounds_.has_value(); }
    const platform::gpu::Rectangle& bounds() const { return *bounds_; }
    platform::gpu::Point position() const { return position_; }
    float rotation() const { return rotation_; }

private:
    std::optional<platform::gpu::Rectangle> bounds_;
    platform::gpu::Point position_;
    float rotation_ = 0;
};

}  // namespace frame::core::utils
