// One touch point of a touch event, in stage coordinates.
#pragma once

#include "platform/gpu/Point.h"
#include "platform/gpu/TouchPhase.h"

namespace platform::gpu {

class Node;

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    Point global;
    Point previousGlobal;
    // The node the touch is on; valid while the event is being dispatched.
    Node* target = nullptr;
};

}  // namespace platform::gpu
