// A classic node with ordered children, bottom to top.
//
// Children are held by std::shared_ptr because a panel has several holders
// besides its container: the request that opens it, the panel manager's
// queue and the view registry. Removing a child hands the container's
// reference back to the caller; while the container is on the stage, the
// stage also keeps the removed child until its next flushDeferred(), so a
// node that is removed from inside its own callback is never freed under it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/classic/DisplayObject.h"

namespace platform::classic {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    std::string_view className() const override { return "DisplayObjectContainer"; }

    // Appends the child on top. A child of another container is removed from
    // it first; a child of this one moves to the top. Throws
    // std::invalid_argument for a null child, the stage, this container or
    // one of its ancestors.
    template <typename T>
    T& addChild(std::shared_ptr<T> child) {
        T* added = child.get();
        insertChild(std::move(child), InsertAt::Top, 0);
        return *added;
    }
    // As addChild, at the index (0 is the bottom); throws std::out_of_range
    // for an index above numChildren().
    template <typename T>
    T& addChildAt(std::shared_ptr<T> child, size_t index) {
        T* added = child.get();
        insertChild(std::move(child), InsertAt::Index, index);
        return *added;
    }

    // Throws std::invalid_argument when the node is not a child of this one.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject& child);
    // Throws std::out_of_range for an index past the last child.
    std::shared_ptr<DisplayObject> removeChildAt(size_t index);
    void removeChildren();

    size_t numChildren() const { return children_.size(); }
    DisplayObject& getChildAt(size_t index) const;
    // The lowest child with that name, or nullptr.
    DisplayObject* getChildByName(std::string_view name) const;
    // Throws std::invalid_argument when the node is not a child of this one.
    size_t getChildIndex(const DisplayObject& child) const;
    void setChildIndex(DisplayObject& child, size_t index);
    // Whether the node is this container or one of its descendants.
    bool contains(const DisplayObject& node) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Whether the children take pointer input.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool enabled) { mouseChildren_ = enabled; }

private:
    friend class Stage;
    enum class InsertAt { Top, Index };

    void insertChild(std::shared_ptr<DisplayObject> child, InsertAt where, size_t index);
    std::shared_ptr<DisplayObject> detachAt(size_t index);

    // The stage notices of a subtree, parent before children. Each step checks
    // that the tree still is as expected, since listeners may change it.
    static void enterStage(DisplayObject& node, Stage& stage);
    static void leaveStage(DisplayObject& node);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace platform::classic
