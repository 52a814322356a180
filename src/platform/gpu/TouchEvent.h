// A touch event, delivered to the touched node and then to each ancestor up to
// the stage. A node asks for the touch that concerns it with getTouch; a hover
// event that reaches the node a pointer just left holds no touch on it.
#pragma once

#include <optional>
#include <vector>

#include "platform/gpu/Touch.h"

namespace platform::gpu {

class TouchEvent {
public:
    explicit TouchEvent(std::vector<Touch> touches) : touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The touch on node or one of its descendants, optionally in one phase.
    const Touch* getTouch(const Node& node, std::optional<TouchPhase> phase = std::nullopt) const;
    // The node whose listeners run now.
    Node* currentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    void stopPropagation() { stopped_ = true; }
    bool isPropagationStopped() const { return stopped_; }

private:
    std::vector<Touch> touches_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace platform::gpu
