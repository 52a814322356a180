// The root of the GPU tree: its logical size (768 units on the short side),
// the dirty flag the main loop asks before drawing, and touch dispatch from
// stage coordinates to the top-most hit node.
#pragma once

#include <map>
#include <memory>

#include "platform/gpu/Container.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/TouchPhase.h"

namespace platform::gpu {

class Stage : public Container {
public:
    Stage(float width, float height);

    static std::shared_ptr<Stage> create(float width, float height);

    float stageWidth() const { return stageWidth_; }
    float stageHeight() const { return stageHeight_; }
    void setStageSize(float width, float height);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { change(color_, rgb); }

    // True when something drawn changed since the last frame: a node, a
    // texture's content or a running clip.
    bool isDirty() const;
    void markDirty() { dirty_ = true; }
    // Draws a frame when dirty; returns whether it drew.
    bool renderIfDirty(Renderer& renderer);
    void render(Renderer& renderer);
    // The primitives of the current tree, in drawing order.
    std::vector<DrawCommand> collectFrame() const;

    // Delivers a touch at a stage point. Began captures the hit node, so Moved
    // and Ended go to it even outside its bounds; Hover goes to the node under
    // the point, and the node it left receives an event without its touch.
    void touch(TouchPhase phase, Point stagePoint, int touchId = 0);
    Node* hitTestStage(Point stagePoint);
    // The node under the pointer at the last hover, for the cursor shape.
    Node* hoverTarget() const { return hover_.lock().get(); }

private:
    void dispatchBubbling(const std::shared_ptr<Node>& target, TouchEvent& event);

    float stageWidth_;
    float stageHeight_;
    std::uint32_t color_ = 0x000000;
    bool dirty_ = true;
    std::uint64_t drawnGeneration_ = 0;
    std::map<int, std::weak_ptr<Node>> captured_;
    std::map<int, Point> lastPoint_;
    std::weak_ptr<Node> hover_;
};

}  // namespace platform::gpu
