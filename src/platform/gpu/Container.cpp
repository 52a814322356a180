#include "platform/gpu/Container.h"

#include <algorithm>

#include "platform/gpu/Stage.h"

namespace platform::gpu {

namespace {

void gather(const std::shared_ptr<Node>& node, std::vector<std::shared_ptr<Node>>& out) {
    out.push_back(node);
    if (auto* container = dynamic_cast<Container*>(node.get())) {
        for (const auto& child : container->children()) {
            gather(child, out);
        }
    }
}

}  // namespace

Container::~Container() {
    // Children that others still hold must not keep pointing at this tree.
    for (auto& child : children_) {
        child->parent_ = nullptr;
        if (child->stage() != nullptr) {
            child->setStage(nullptr);
        }
    }
}

std::shared_ptr<Container> Container::create(std::string name) {
    auto container = std::make_shared<Container>();
    container->setName(std::move(name));
    return container;
}

Node& Container::addChild(std::shared_ptr<Node> child) {
    return addChildAt(std::move(child), children_.size());
}

Node& Container::addChildAt(std::shared_ptr<Node> child, size_t index) {
    Node& node = *child;
    if (node.parent_ == this) {
        setChildIndex(node, std::min(index, children_.size() - 1));
        return node;
    }
    if (node.parent_ != nullptr) {
        auto keep = node.parent_->removeChild(node);
    }
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    node.parent_ = this;
    if (stage() != nullptr) {
        std::vector<std::shared_ptr<Node>> added;
        gather(child, added);
        node.setStage(stage());
        for (auto& each : added) {
            if (each->stage() != nullptr) {
                each->notifyStage(StageChange::Added);
            }
        }
    }
    markDirty();
    return node;
}

std::shared_ptr<Node> Container::removeChild(const Node& child, bool dispose) {
    int index = getChildIndex(child);
    if (index < 0) {
        return nullptr;
    }
    return removeChildAt(static_cast<size_t>(index), dispose);
}

std::shared_ptr<Node> Container::removeChildAt(size_t index, bool dispose) {
    if (index >= children_.size()) {
        return nullptr;
    }
    std::shared_ptr<Node> child = children_[index];
    if (child->stage() != nullptr) {
        markDirty();
        std::vector<std::shared_ptr<Node>> removed;
        gather(child, removed);
        for (auto& each : removed) {
            each->notifyStage(StageChange::Removed);
        }
        child->setStage(nullptr);
    }
    // A removal listener may already have moved the child.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    if (dispose) {
        child->dispose();
    }
    return child;
}

void Container::removeChildren(bool dispose) {
    while (!children_.empty()) {
        removeChildAt(children_.size() - 1, dispose);
    }
}

Node* Container::getChildAt(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::shared_ptr<Node> Container::childPtrAt(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Node* Container::getChildByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

int Container::getChildIndex(const Node& child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Container::setChildIndex(const Node& child, size_t index) {
    int from = getChildIndex(child);
    if (from < 0) {
        return;
    }
    auto keep = children_[static_cast<size_t>(from)];
    children_.erase(children_.begin() + from);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    markDirty();
}

bool Container::contains(const Node& node) const {
    return isAncestorOf(node);
}

void Container::setClipRect(std::optional<Rectangle> rect) {
    if (clipRect_ != rect) {
        clipRect_ = rect;
        markDirty();
    }
}

Rectangle Container::localBounds() const {
    bool any = false;
    Rectangle result;
    for (const auto& child : children_) {
        Rectangle b = child->bounds();
        result = any ? result.united(b) : b;
        any = true;
    }
    if (clipRect_) {
        result =
            any ? result.intersection(*clipRect_) : Rectangle{clipRect_->x, clipRect_->y, 0, 0};
    }
    return result;
}

Node* Container::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (clipRect_ && !clipRect_->contains(local)) {
        return nullptr;
    }
    for (size_t i = children_.size(); i-- > 0;) {
        Node& child = *children_[i];
        const Matrix toParent = child.transformationMatrix();
        // A child scaled to nothing covers no point; its inverse would send
        // every point to the child's origin, where its bounds begin.
        if (toParent.a * toParent.d - toParent.b * toParent.c == 0) {
            continue;
        }
        Point inChild = toParent.inverted().transform(local);
        if (Node* hit = child.hitTest(inChild)) {
            return hit;
        }
    }
    return nullptr;
}

void Container::dispose() {
    removeChildren(true);
    Node::dispose();
}

void Container::collectContent(const RenderState& state, std::vector<DrawCommand>& out) const {
    RenderState inner = state;
    if (clipRect_) {
        Rectangle clip = state.matrix.transformBounds(*clipRect_);
        inner.clip = state.clip ? state.clip->intersection(clip) : clip;
        if (inner.clip->isEmpty()) {
            return;
        }
    }
    for (const auto& child : children_) {
        child->collect(inner, out);
    }
}

void Container::setStage(Stage* stage) {
    Node::setStage(stage);
    for (auto& child : children_) {
        child->setStage(stage);
    }
}

}  // namespace platform::gpu
