#include "platform/gpu/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/Container.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"

namespace platform::gpu {

namespace {

// False when neither the node nor anything under it is drawn.
bool drawsContent(const Node& node) {
    return node.visible() && node.alpha() > 0 && node.scaleX() != 0 && node.scaleY() != 0;
}

}  // namespace

Node::Node() = default;
Node::~Node() = default;

void Node::setAlpha(float v) {
    change(alpha_, std::clamp(v, 0.0f, 1.0f));
}

void Node::setColorMatrix(std::optional<ColorMatrix> matrix) {
    if (colorMatrix_ != matrix) {
        colorMatrix_ = std::move(matrix);
        markDirty();
    }
}

void Node::setWidth(float width) {
    float unscaled = localBounds().width;
    if (unscaled > 0) {
        float current = bounds().width;
        setScaleX(current > 0 ? scaleX_ * width / current : width / unscaled);
    }
}

void Node::setHeight(float height) {
    float unscaled = localBounds().height;
    if (unscaled > 0) {
        float current = bounds().height;
        setScaleY(current > 0 ? scaleY_ * height / current : height / unscaled);
    }
}

Rectangle Node::bounds() const {
    return transformationMatrix().transformBounds(localBounds());
}

Rectangle Node::getBounds(const Node* targetSpace) const {
    if (targetSpace == this) {
        return localBounds();
    }
    if (targetSpace == parent_ && parent_ != nullptr) {
        return bounds();
    }
    Matrix toTarget = globalMatrix();
    if (targetSpace != nullptr) {
        toTarget = targetSpace->globalMatrix().inverted() * toTarget;
    }
    return toTarget.transformBounds(localBounds());
}

Matrix Node::transformationMatrix() const {
    float cosR = std::cos(rotation_), sinR = std::sin(rotation_);
    Matrix m;
    m.a = scaleX_ * cosR;
    m.b = scaleX_ * sinR;
    m.c = -scaleY_ * sinR;
    m.d = scaleY_ * cosR;
    m.tx = x_ - (pivotX_ * m.a + pivotY_ * m.c);
    m.ty = y_ - (pivotX_ * m.b + pivotY_ * m.d);
    return m;
}

Matrix Node::globalMatrix() const {
    Matrix m = transformationMatrix();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        m = p->transformationMatrix() * m;
    }
    return m;
}

Node* Node::hitTest(Point local) {
    if (!visible_ || !touchable_) {
        return nullptr;
    }
    return localBounds().contains(local) ? this : nullptr;
}

bool Node::isAncestorOf(const Node& other) const {
    for (const Node* n = &other; n != nullptr; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

void Node::removeFromParent(bool dispose) {
    if (parent_ != nullptr) {
        auto keep = parent_->removeChild(*this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void Node::dispose() {
    touchListeners_.clear();
    stageListeners_.clear();
}

NodeListenerId Node::addTouchListener(TouchListener listener) {
    NodeListenerId id = nextListenerId_++;
    touchListeners_.emplace_back(id, std::make_shared<TouchListener>(std::move(listener)));
    return id;
}

void Node::removeTouchListener(NodeListenerId id) {
    std::erase_if(touchListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Node::removeTouchListeners() {
    touchListeners_.clear();
}

void Node::dispatchTouch(TouchEvent& event) {
    // A snapshot, so listeners may add or remove listeners while they run.
    auto snapshot = touchListeners_;
    event.setCurrentTarget(this);
    handleTouch(event);
    for (auto& [id, listener] : snapshot) {
        (*listener)(event);
    }
}

NodeListenerId Node::addStageListener(StageChange change, StageListener listener) {
    NodeListenerId id = nextListenerId_++;
    stageListeners_.push_back({id, change, std::make_shared<StageListener>(std::move(listener))});
    return id;
}

void Node::removeStageListener(NodeListenerId id) {
    std::erase_if(stageListeners_, [id](const StageEntry& entry) { return entry.id == id; });
}

void Node::removeStageListeners() {
    stageListeners_.clear();
}

void Node::notifyStage(StageChange change) {
    auto snapshot = stageListeners_;
    for (auto& entry : snapshot) {
        if (entry.change == change) {
            (*entry.listener)();
        }
    }
}

void Node::setStage(Stage* stage) {
    stage_ = stage;
}

void Node::markDirty() {
    if (stage_ == nullptr) {
        return;
    }
    // Under a hidden ancestor nothing of this node is drawn, so its changes
    // change no pixel; the ancestor's own change back to shown marks the stage.
    for (const Node* ancestor = parent_; ancestor != nullptr && ancestor != stage_;
         ancestor = ancestor->parent_) {
        if (!drawsContent(*ancestor)) {
            return;
        }
    }
    stage_->markDirty();
}

void Node::collect(const RenderState& parentState, std::vector<DrawCommand>& out) const {
    if (!drawsContent(*this)) {
        return;
    }
    RenderState state;
    state.matrix = parentState.matrix * transformationMatrix();
    state.alpha = parentState.alpha * alpha_;
    state.clip = parentState.clip;
    state.colorMatrix = parentState.colorMatrix;
    if (colorMatrix_) {
        state.colorMatrix =
            state.colorMatrix ? state.colorMatrix->concat(*colorMatrix_) : *colorMatrix_;
    }
    collectContent(state, out);
}

bool Node::tweenGet(std::string_view name, double& out) const {
    if (name == "x") {
        out = x_;
    } else if (name == "y") {
        out = y_;
    } else if (name == "scaleX") {
        out = scaleX_;
    } else if (name == "scaleY") {
        out = scaleY_;
    } else if (name == "scale") {
        out = scaleX_;
    } else if (name == "rotation") {
        out = rotation_;
    } else if (name == "alpha") {
        out = alpha_;
    } else if (name == "pivotX") {
        out = pivotX_;
    } else if (name == "pivotY") {
        out = pivotY_;
    } else if (name == "width") {
        out = width();
    } else if (name == "height") {
        out = height();
    } else {
        return false;
    }
    return true;
}

bool Node::tweenSet(std::string_view name, double value) {
    auto v = static_cast<float>(value);
    if (name == "x") {
        setX(v);
    } else if (name == "y") {
        setY(v);
    } else if (name == "scaleX") {
        setScaleX(v);
    } else if (name == "scaleY") {
        setScaleY(v);
    } else if (name == "scale") {
        setScale(v);
    } else if (name == "rotation") {
        setRotation(v);
    } else if (name == "alpha") {
        setAlpha(v);
    } else if (name == "pivotX") {
        setPivotX(v);
    } else if (name == "pivotY") {
        setPivotY(v);
    } else if (name == "width") {
        setWidth(v);
    } else if (name == "height") {
        setHeight(v);
    } else {
        return false;
    }
    return true;
}

const Touch* TouchEvent::getTouch(const Node& node, std::optional<TouchPhase> phase) const {
    for (const Touch& touch : touches_) {
        if (touch.target != nullptr && node.isAncestorOf(*touch.target) &&
            (!phase || touch.phase == *phase)) {
            return &touch;
        }
    }
    return nullptr;
}

}  // namespace platform::gpu
