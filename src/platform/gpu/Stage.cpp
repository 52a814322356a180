/*
 * Runs the frame cycle and touch delivery for the tree. Changes set a dirty flag or advance the
 * texture content generation; rendering collects the tree into commands, hands them to the backend
 * and records both as drawn. Touches are resolved to a target by hit test or by an earlier
 * capture, then bubble from that node up through its parents.
 */
#include "platform/gpu/Stage.h"

#include "platform/gpu/TextureSource.h"
#include "platform/gpu/TouchEvent.h"

namespace platform::gpu {

Stage::Stage(float width, float height) : stageWidth_(width), stageHeight_(height) {
    // The stage is its own stage, so the setters it inherits from Node can reach its dirty flag
    // too.
    Container::setStage(this);
}

std::shared_ptr<Stage> Stage::create(float width, float height) {
    return std::make_shared<Stage>(width, height);
}

void Stage::setStageSize(float width, float height) {
    change(stageWidth_, width);
    change(stageHeight_, height);
}

bool Stage::isDirty() const {
    // Texture content can change without any node being marked, so the generation is compared as
    // well.
    return dirty_ || drawnGeneration_ != TextureSource::contentGeneration();
}

bool Stage::renderIfDirty(Renderer& renderer) {
    if (!isDirty()) {
        return false;
    }
    render(renderer);
    return true;
}

void Stage::render(Renderer& renderer) {
    std::vector<DrawCommand> commands = collectFrame();
    // The frame only points at this local list, so a backend that needs the commands after render
    // returns must copy them.
    Frame frame{stageWidth_, stageHeight_, color_, &commands};
    renderer.render(frame);
    dirty_ = false;
    drawnGeneration_ = TextureSource::contentGeneration();
}

std::vector<DrawCommand> Stage::collectFrame() const {
    std::vector<DrawCommand> commands;
    commands.reserve(256);
    RenderState root;
    root.clip = Rectangle{0, 0, stageWidth_, stageHeight_};
    // The stage's own transform is ignored: it is the coordinate space.
    if (visible()) {
        collectContent(root, commands);
    }
    return commands;
}

Node* Stage::hitTestStage(Point stagePoint) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    return Container::hitTest(stagePoint);
}

void Stage::touch(TouchPhase phase, Point stagePoint, int touchId) {
    // The first event for an id has no earlier point and reports the current one as previous.
    Point previous = lastPoint_.count(touchId) ? lastPoint_[touchId] : stagePoint;
    lastPoint_[touchId] = stagePoint;
    std::shared_ptr<Node> target;
    switch (phase) {
        case TouchPhase::Began: {
            Node* hit = hitTestStage(stagePoint);
            target = hit ? hit->shared_from_this() : nullptr;
            // A miss stores an empty capture, replacing any older one, so later moves of this
            // touch reach nobody.
            captured_[touchId] = target;
            break;
        }
        case TouchPhase::Moved:
            target = captured_[touchId].lock();
            break;
        case TouchPhase::Ended:
            target = captured_[touchId].lock();
            captured_.erase(touchId);
            break;
        case TouchPhase::Hover: {
            Node* hit = hitTestStage(stagePoint);
            target = hit ? hit->shared_from_this() : nullptr;
            auto left = hover_.lock();
            // Updated before the old node's listeners run, so hoverTarget() already gives the new
            // node to them.
            hover_ = target;
            if (left && left != target) {
                Touch touch{touchId, phase, stagePoint, previous, target.get()};
                TouchEvent event({touch});
                dispatchBubbling(left, event);
            }
            break;
        }
    }
    if (!target) {
        return;
    }
    Touch touch{touchId, phase, stagePoint, previous, target.get()};
    TouchEvent event({touch});
    dispatchBubbling(target, event);
}

void Stage::dispatchBubbling(const std::shared_ptr<Node>& target, TouchEvent& event) {
    // The chain is fixed before any listener runs and holds every node, so a
    // listener that removes nodes cannot pull the chain from under the loop.
    std::vector<std::pair<std::shared_ptr<Node>, Node*>> chain;
    for (Node* n = target.get(); n != nullptr; n = n->parent()) {
        // Locking the weak pointer gives null instead of throwing when no shared_ptr owns the
        // node, as with a stage built as a local; the raw pointer beside it is used either way.
        chain.emplace_back(n->weak_from_this().lock(), n);
    }
    for (auto& [keep, node] : chain) {
        node->dispatchTouch(event);
        if (event.isPropagationStopped()) {
            break;
        }
    }
}

}  // namespace platform::gpu
