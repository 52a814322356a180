#include "platform/classic/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/classic/Stage.h"

namespace platform::classic {
namespace {

void dispatchNotice(DisplayObject& node, const char* type) {
    mvc::Event notice(type, {}, {}, mvc::Bubbles::No);
    node.dispatchEvent(notice);
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that other holders keep alive must not point back here.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, InsertAt where,
                                         size_t index) {
    if (!child) {
        throw std::invalid_argument("addChild: null child");
    }
    if (dynamic_cast<Stage*>(child.get()) != nullptr) {
        throw std::invalid_argument("addChild: the stage cannot be a child");
    }
    const auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
    if (child.get() == this || (asContainer != nullptr && asContainer->contains(*this))) {
        throw std::invalid_argument("addChild: a node cannot contain itself");
    }
    if (child->parent_ == this) {
        setChildIndex(*child, where == InsertAt::Top ? children_.size() - 1 : index);
        return;
    }
    if (where == InsertAt::Index && index > children_.size()) {
        throw std::out_of_range("addChildAt: index " + std::to_string(index) + " past " +
                                std::to_string(children_.size()) + " children");
    }
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(*child);
        // Listeners of the removal may have changed this container.
        index = std::min(index, children_.size());
    }
    DisplayObject& node = *child;
    auto at = where == InsertAt::Top ? children_.end()
                                     : children_.begin() + static_cast<std::ptrdiff_t>(index);
    children_.insert(at, std::move(child));
    node.parent_ = this;
    if (stage_ != nullptr) {
        enterStage(node, *stage_);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject& child) {
    return detachAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(size_t index) {
    if (index >= children_.size()) {
        throw std::out_of_range("removeChildAt: index " + std::to_string(index) + " past " +
                                std::to_string(children_.size()) + " children");
    }
    return detachAt(index);
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) {
        detachAt(children_.size() - 1);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::detachAt(size_t index) {
    auto at = children_.begin() + static_cast<std::ptrdiff_t>(index);
    std::shared_ptr<DisplayObject> child = std::move(*at);
    children_.erase(at);
    child->parent_ = nullptr;
    if (Stage* stage = child->stage_) {
        stage->deferRelease(child);
        leaveStage(*child);
    }
    return child;
}

DisplayObject& DisplayObjectContainer::getChildAt(size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("getChildAt: index " + std::to_string(index) + " past " +
                                std::to_string(children_.size()) + " children");
    }
    return *children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

size_t DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&child](const auto& c) { return c.get() == &child; });
    if (found == children_.end()) {
        throw std::invalid_argument("\"" + child.name() + "\" is not a child of \"" + name() +
                                    "\"");
    }
    return static_cast<size_t>(found - children_.begin());
}

void DisplayObjectContainer::setChildIndex(DisplayObject& child, size_t index) {
    size_t from = getChildIndex(child);
    if (index >= children_.size()) {
        throw std::out_of_range("setChildIndex: index " + std::to_string(index) + " past " +
                                std::to_string(children_.size()) + " children");
    }
    auto first = children_.begin();
    if (from < index) {
        std::rotate(first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(index) + 1);
    } else if (from > index) {
        std::rotate(first + static_cast<std::ptrdiff_t>(index),
                    first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

bool DisplayObjectContainer::contains(const DisplayObject& node) const {
    for (const DisplayObject* at = &node; at != nullptr; at = at->parent_) {
        if (at == this) {
            return true;
        }
    }
    return false;
}

void DisplayObjectContainer::enterStage(DisplayObject& node, Stage& stage) {
    if (node.stage_ == &stage) {
        return;
    }
    node.stage_ = &stage;
    stage.notifyAdded(node);
    if (node.stage_ != &stage) {
        return;
    }
    dispatchNotice(node, ADDED_TO_STAGE);
    auto* container = dynamic_cast<DisplayObjectContainer*>(&node);
    if (container == nullptr || node.stage_ != &stage) {
        return;
    }
    std::vector<std::shared_ptr<DisplayObject>> children = container->children_;
    for (const auto& child : children) {
        if (node.stage_ != &stage) {
            return;
        }
        if (child->parent_ == container) {
            enterStage(*child, stage);
        }
    }
}

void DisplayObjectContainer::leaveStage(DisplayObject& node) {
    Stage* stage = node.stage_;
    if (stage == nullptr) {
        return;
    }
    node.stage_ = nullptr;
    stage->notifyRemoved(node);
    dispatchNotice(node, REMOVED_FROM_STAGE);
    auto* container = dynamic_cast<DisplayObjectContainer*>(&node);
    // Put back on the stage by a listener of its notice: its children never left.
    if (container == nullptr || node.stage_ != nullptr) {
        return;
    }
    std::vector<std::shared_ptr<DisplayObject>> children = container->children_;
    for (const auto& child : children) {
        if (node.stage_ != nullptr) {
            return;
        }
        if (child->parent_ == container) {
            leaveStage(*child);
        }
    }
}

}  // namespace platform::classic
