// Recognises a swipe on a GPU display object: a touch that travels at least
// minDistance units, mostly along one axis, within maxDurationMs of the
// runtime clock. The swipe is reported when the touch ends.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gpu/Node.h"
#include "platform/gpu/Point.h"
#include "platform/runtime/Clock.h"

namespace platform::gesture {

enum class SwipeDirection { Left, Right, Up, Down };

struct Swipe {
    SwipeDirection direction;
    // Along the swipe's axis, in stage units.
    float distance = 0;
    // Units per second.
    float velocity = 0;
};

struct SwipeSettings {
    float minDistance = 50;
    std::int64_t maxDurationMs = 600;
    // The main axis must carry at least this many times the other's travel.
    float directionRatio = 2;
};

class SwipeRecognizer {
public:
    // The target and the clock must outlive the recogniser.
    SwipeRecognizer(gpu::Node& target, const runtime::Clock& clock, SwipeSettings settings = {});
    ~SwipeRecognizer();
    SwipeRecognizer(const SwipeRecognizer&) = delete;
    SwipeRecognizer& operator=(const SwipeRecognizer&) = delete;

    void onSwipe(std::function<void(const Swipe&)> listener) { listener_ = std::move(listener); }
    void setEnabled(bool enabled);

private:
    void handle(gpu::TouchEvent& event);

    gpu::Node& target_;
    const runtime::Clock& clock_;
    SwipeSettings settings_;
    gpu::NodeListenerId listenerId_;
    bool enabled_ = true;
    bool tracking_ = false;
    gpu::Point start_;
    std::int64_t startMs_ = 0;
    std::function<void(const Swipe&)> listener_;
};

}  // namespace platform::gesture
