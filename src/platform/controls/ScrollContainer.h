// A clipped view onto a larger content container. Dragging inside it moves
// the content along the axes that scroll; the position stays between 0 and
// the content's size less the view's.
#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/Container.h"
#include "platform/gpu/Quad.h"

namespace platform::controls {

class ScrollContainer : public gpu::Container {
public:
    static std::shared_ptr<ScrollContainer> create(float viewWidth, float viewHeight);

    // What scrolls; add the children here.
    gpu::Container& content() { return *content_; }
    float viewWidth() const { return viewWidth_; }
    float viewHeight() const { return viewHeight_; }
    void setViewSize(float width, float height);

    void setHorizontalScrolling(bool on) { horizontal_ = on; }
    void setVerticalScrolling(bool on) { vertical_ = on; }

    float horizontalScrollPosition() const { return scrollX_; }
    float verticalScrollPosition() const { return scrollY_; }
    float maxHorizontalScrollPosition() const;
    float maxVerticalScrollPosition() const;
    // Clamped to the scrollable range.
    void scrollToPosition(float x, float y);

    bool isDragging() const { return dragging_; }
    void onScroll(std::function<void()> listener) { onScroll_ = std::move(listener); }

    ScrollContainer(float viewWidth, float viewHeight);

private:
    void build();
    void handleDrag(gpu::TouchEvent& event);
    void applyPosition();

    float viewWidth_;
    float viewHeight_;
    bool horizontal_ = true;
    bool vertical_ = true;
    float scrollX_ = 0;
    float scrollY_ = 0;
    bool dragging_ = false;
    std::shared_ptr<gpu::Quad> hitArea_;
    std::shared_ptr<gpu::Container> content_;
    std::function<void()> onScroll_;
};

}  // namespace platform::controls
