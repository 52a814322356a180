/*
 * Scrolls by moving the content container in the opposite direction under a fixed clip rectangle.
 * create calls build right after construction, and the other methods rely on that, since hitArea_
 * and content_ are null until then. Drags and view size changes both go through scrollToPosition,
 * which clamps, stores and applies the position and tells the listener.
 */
#include "platform/controls/ScrollContainer.h"

#include <algorithm>

#include "platform/gpu/TouchEvent.h"

namespace platform::controls {

ScrollContainer::ScrollContainer(float viewWidth, float viewHeight)
    : viewWidth_(viewWidth), viewHeight_(viewHeight) {}

std::shared_ptr<ScrollContainer> ScrollContainer::create(float viewWidth, float viewHeight) {
    auto scroller = std::make_shared<ScrollContainer>(viewWidth, viewHeight);
    scroller->build();
    return scroller;
}

void ScrollContainer::build() {
    // An invisible quad takes the touches that fall between the children.
    hitArea_ = gpu::Quad::create(viewWidth_, viewHeight_, 0x000000);
    hitArea_->setAlpha(0);
    // Added before the content, so it lies behind the children and does not cover them.
    addChild(hitArea_);
    content_ = gpu::Container::create("content");
    addChild(content_);
    setClipRect(gpu::Rectangle{0, 0, viewWidth_, viewHeight_});
    addTouchListener([this](gpu::TouchEvent& event) { handleDrag(event); });
}

void ScrollContainer::setViewSize(float width, float height) {
    viewWidth_ = width;
    viewHeight_ = height;
    hitArea_->setWidth(width);
    hitArea_->setHeight(height);
    setClipRect(gpu::Rectangle{0, 0, width, height});
    // A larger view shortens the range, so the old position is clamped again: content 500 wide
    // scrolled to 300 in a view of 200 moves back to 150 when the view grows to 350.
    scrollToPosition(scrollX_, scrollY_);
}

float ScrollContainer::maxHorizontalScrollPosition() const {
    const auto bounds = content_->localBounds();
    // Content ending at 500 in a view of 200 gives 300. Content smaller than the view gives 0,
    // which also keeps the upper bound of the clamp from falling below the lower one.
    return std::max(0.0f, bounds.x + bounds.width - viewWidth_);
}

float ScrollContainer::maxVerticalScrollPosition() const {
    const auto bounds = content_->localBounds();
    return std::max(0.0f, bounds.y + bounds.height - viewHeight_);
}

void ScrollContainer::scrollToPosition(float x, float y) {
    const float clampedX = std::clamp(x, 0.0f, maxHorizontalScrollPosition());
    const float clampedY = std::clamp(y, 0.0f, maxVerticalScrollPosition());
    // Compared after clamping, so dragging on past an edge does not call the listener again.
    if (clampedX == scrollX_ && clampedY == scrollY_) {
        applyPosition();
        return;
    }
    scrollX_ = clampedX;
    scrollY_ = clampedY;
    applyPosition();
    if (onScroll_) {
        onScroll_();
    }
}

void ScrollContainer::applyPosition() {
    // A scroll position of 30 puts the content at -30, bringing what lies further right or down
    // into view.
    content_->setPosition(-scrollX_, -scrollY_);
}

void ScrollContainer::handleDrag(gpu::TouchEvent& event) {
    const gpu::Touch* touch = event.getTouch(*this);
    if (touch == nullptr) {
        return;
    }
    switch (touch->phase) {
        case gpu::TouchPhase::Began:
            dragging_ = true;
            break;
        case gpu::TouchPhase::Moved: {
            // Moves count only between a Began and an Ended seen by this container.
            if (!dragging_) {
                return;
            }
            // Both points are converted to local coordinates, so the content keeps pace with the
            // finger even when the container is scaled.
            const gpu::Point now = globalToLocal(touch->global);
            const gpu::Point before = globalToLocal(touch->previousGlobal);
            // The movement is subtracted: a finger going 10 to the left raises scrollX_ by 10, and
            // the content follows it. An axis that is switched off passes its present position
            // unchanged.
            scrollToPosition(horizontal_ ? scrollX_ - (now.x - before.x) : scrollX_,
                             vertical_ ? scrollY_ - (now.y - before.y) : scrollY_);
            break;
        }
        case gpu::TouchPhase::Ended:
            dragging_ = false;
            break;
        case gpu::TouchPhase::Hover:
            break;
    }
}

}  // namespace platform::controls
