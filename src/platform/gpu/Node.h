// The base of everything in the GPU display tree: position, pivot, scale,
// rotation, alpha, visibility, touchability, an optional colour matrix, touch
// and stage listeners. Nodes are shared (std::shared_ptr): a parent and the
// views or caches that keep a node both hold it, and a node removed inside its
// own touch listener lives until the dispatch ends. The parent pointer is
// non-owning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/ColorMatrix.h"
#include "platform/gpu/DrawCommand.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rectangle.h"
#include "platform/tween/Tweenable.h"

namespace platform::gpu {

class Container;
class Stage;
class TouchEvent;

using NodeListenerId = std::uint64_t;
using TouchListener = std::function<void(TouchEvent&)>;
using StageListener = std::function<void()>;

// What ancestors pass down while a frame's draw list is collected.
struct RenderState {
    Matrix matrix;
    float alpha = 1;
    std::optional<ColorMatrix> colorMatrix;
    std::optional<Rectangle> clip;
};

class Node : public tween::Tweenable, public std::enable_shared_from_this<Node> {
public:
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { change(x_, v); }
    void setY(float v) { change(y_, v); }
    void setPosition(float x, float y) {
        setX(x);
        setY(y);
    }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) { change(pivotX_, v); }
    void setPivotY(float v) { change(pivotY_, v); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { change(scaleX_, v); }
    void setScaleY(float v) { change(scaleY_, v); }
    void setScale(float v) {
        setScaleX(v);
        setScaleY(v);
    }
    // Radians, clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float v) { change(rotation_, v); }
    float alpha() const { return alpha_; }
    void setAlpha(float v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { change(visible_, v); }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    const std::optional<ColorMatrix>& colorMatrix() const { return colorMatrix_; }
    void setColorMatrix(std::optional<ColorMatrix> matrix);

    // Size of the bounds in the parent's space; setting it scales the node.
    float width() const { return bounds().width; }
    float height() const { return bounds().height; }
    virtual void setWidth(float width);
    virtual void setHeight(float height);

    // The untransformed content rectangle in the node's own space.
    virtual Rectangle localBounds() const = 0;
    // Bounds in the parent's space, or in targetSpace's space when given.
    Rectangle bounds() const;
    Rectangle getBounds(const Node* targetSpace) const;

    // Local to parent.
    virtual Matrix transformationMatrix() const;
    // Local to stage (or to the topmost ancestor).
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().transform(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().transform(p); }

    // The topmost visible, touchable node under a point in local coordinates.
    virtual Node* hitTest(Point local);

    Container* parent() const { return parent_; }
    Stage* stage() const { return stage_; }
    bool isAncestorOf(const Node& other) const;
    // Leaves the parent; dispose also releases listeners and children.
    void removeFromParent(bool dispose = false);
    virtual void dispose();

    NodeListenerId addTouchListener(TouchListener listener);
    void removeTouchListener(NodeListenerId id);
    void removeTouchListeners();
    bool hasTouchListeners() const { return !touchListeners_.empty(); }
    void dispatchTouch(TouchEvent& event);

    enum class StageChange { Added, Removed };
    NodeListenerId addStageListener(StageChange change, StageListener listener);
    void removeStageListener(NodeListenerId id);
    void removeStageListeners();

    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

    // Appends this node's primitives; the caller has checked visibility.
    void collect(const RenderState& parentState, std::vector<DrawCommand>& out) const;

    // Marks the stage, if this node is on one, as needing a new frame.
    void markDirty();

protected:
    // A node's own reaction to touches, before its listeners run; removing
    // the listeners leaves it in place.
    virtual void handleTouch(TouchEvent&) {}
    virtual void collectContent(const RenderState& state, std::vector<DrawCommand>& out) const = 0;
    virtual void setStage(Stage* stage);
    template <typename T>
    void change(T& field, T value) {
        if (field != value) {
            field = value;
            markDirty();
        }
    }

private:
    friend class Container;
    void notifyStage(StageChange change);

    std::string name_;
    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    float alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool useHandCursor_ = false;
    std::optional<ColorMatrix> colorMatrix_;
    Container* parent_ = nullptr;  // non-owning
    Stage* stage_ = nullptr;       // non-owning
    NodeListenerId nextListenerId_ = 1;
    std::vector<std::pair<NodeListenerId, std::shared_ptr<TouchListener>>> touchListeners_;
    struct StageEntry {
        NodeListenerId id;
        StageChange change;
        std::shared_ptr<StageListener> listener;
    };
    std::vector<StageEntry> stageListeners_;
};

}  // namespace platform::gpu
