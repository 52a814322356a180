// A node holding children drawn in order, later children on top, with an
// optional clip rectangle in its own space.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gpu/Node.h"

namespace platform::gpu {

class Container : public Node {
public:
    Container() = default;
    ~Container() override;

    static std::shared_ptr<Container> create(std::string name = {});

    // Adding a child that has a parent moves it here.
    Node& addChild(std::shared_ptr<Node> child);
    Node& addChildAt(std::shared_ptr<Node> child, size_t index);
    std::shared_ptr<Node> removeChild(const Node& child, bool dispose = false);
    std::shared_ptr<Node> removeChildAt(size_t index, bool dispose = false);
    void removeChildren(bool dispose = false);
    size_t numChildren() const { return children_.size(); }
    Node* getChildAt(size_t index) const;
    std::shared_ptr<Node> childPtrAt(size_t index) const;
    // The first direct child with this name, or nullptr.
    Node* getChildByName(std::string_view name) const;
    // Position among the children, or -1.
    int getChildIndex(const Node& child) const;
    void setChildIndex(const Node& child, size_t index);
    bool contains(const Node& node) const;
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }

    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> rect);

    // The retained tree is batched every frame already; kept so views can say
    // which content is static. Does not change what is drawn.
    void flatten() { flattened_ = true; }
    void unflatten() { flattened_ = false; }
    bool isFlattened() const { return flattened_; }

    Rectangle localBounds() const override;
    Node* hitTest(Point local) override;
    void dispose() override;

protected:
    void collectContent(const RenderState& state, std::vector<DrawCommand>& out) const override;
    void setStage(Stage* stage) override;

private:
    std::vector<std::shared_ptr<Node>> children_;
    std::optional<Rectangle> clipRect_;
    bool flattened_ = false;
};

}  // namespace platform::gpu
