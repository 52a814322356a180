// What AlignUtil moves: a node of the GPU tree or a rectangle. A null node or
// rectangle is a missing target, and every operation leaves it alone.
#pragma once

#include <concepts>
#include <memory>

#include "platform/gpu/Node.h"
#include "platform/gpu/Rectangle.h"

namespace frame::core::utils {

class AlignTarget {
public:
    AlignTarget(platform::gpu::Node* node) : node_(node) {}  // NOLINT: implicit by design
    template <typename T>
    requires std::derived_from<T, platform::gpu::Node> AlignTarget(
        const std::shared_ptr<T>& node)  // NOLINT
        : node_(node.get()) {}
    AlignTarget(platform::gpu::Rectangle* rect) : rect_(rect) {}  // NOLINT

    bool valid() const { return node_ != nullptr || rect_ != nullptr; }
    platform::gpu::Node* node() const { return node_; }

    // In the parent's space for a node.
    platform::gpu::Rectangle bounds() const;
    float x() const;
    float y() const;
    void setX(float x) const;
    void setY(float y) const;
    void setWidth(float width) const;
    void setHeight(float height) const;

private:
    platform::gpu::Node* node_ = nullptr;       // non-owning
    platform::gpu::Rectangle* rect_ = nullptr;  // non-owning
};

}  // namespace frame::core::utils
