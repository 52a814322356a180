/*
 * Measures a touch from its beginning to its end and reports at most one swipe for it. The start
 * point and time are stored when the touch begins; duration, distance and direction are checked
 * only at the end, so the path between does not matter.
 */
#include "platform/gesture/SwipeRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/TouchEvent.h"

namespace platform::gesture {

SwipeRecognizer::SwipeRecognizer(gpu::Node& target, const runtime::Clock& clock,
                                 SwipeSettings settings)
    : target_(target), clock_(clock), settings_(settings) {
    listenerId_ = target_.addTouchListener([this](gpu::TouchEvent& event) { handle(event); });
}

SwipeRecognizer::~SwipeRecognizer() {
    // The listener captures this, so it must not outlast the recogniser.
    target_.removeTouchListener(listenerId_);
}

void SwipeRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Dropped on enabling as well, so a touch that began earlier cannot finish as a swipe.
    tracking_ = false;
}

void SwipeRecognizer::handle(gpu::TouchEvent& event) {
    if (!enabled_) {
        return;
    }
    const gpu::Touch* touch = event.getTouch(target_);
    if (touch == nullptr) {
        return;
    }
    if (touch->phase == gpu::TouchPhase::Began) {
        tracking_ = true;
        start_ = touch->global;
        startMs_ = clock_.nowMs();
        return;
    }
    if (touch->phase != gpu::TouchPhase::Ended || !tracking_) {
        return;
    }
    tracking_ = false;
    const std::int64_t elapsed = clock_.nowMs() - startMs_;
    if (elapsed > settings_.maxDurationMs) {
        return;
    }
    const float dx = touch->global.x - start_.x;
    const float dy = touch->global.y - start_.y;
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    Swipe swipe{};
    // With the default settings, 80 left and 30 down is a left swipe, as 80 is at least 2 × 30.
    // Travel of 60 by 50 fits neither axis and is ignored.
    if (ax >= settings_.minDistance && ax >= settings_.directionRatio * ay) {
        swipe.direction = dx < 0 ? SwipeDirection::Left : SwipeDirection::Right;
        swipe.distance = ax;
    } else if (ay >= settings_.minDistance && ay >= settings_.directionRatio * ax) {
        swipe.direction = dy < 0 ? SwipeDirection::Up : SwipeDirection::Down;
        swipe.distance = ay;
    } else {
        return;
    }
    // 80 units in 200 ms give 400 per second. The floor of 1 ms avoids dividing by zero when both
    // times are equal.
    swipe.velocity =
        swipe.distance * 1000.0f / static_cast<float>(std::max<std::int64_t>(elapsed, 1));
    if (listener_) {
        listener_(swipe);
    }
}

}  // namespace platform::gesture
