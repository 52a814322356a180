/*
 * Each setter stores the new state before it raises the event, so a listener reads the new value
 * and a repeated call from inside it with the same state raises nothing.
 */
#include "platform/runtime/Lifecycle.h"

#include "platform/runtime/RuntimeEvent.h"

namespace platform::runtime {

void Lifecycle::activate() {
    if (active_) {
        return;
    }
    active_ = true;
    events_.dispatchEvent(RuntimeEvent(RuntimeEvent::ACTIVATE));
}

void Lifecycle::deactivate() {
    if (!active_) {
        return;
    }
    active_ = false;
    events_.dispatchEvent(RuntimeEvent(RuntimeEvent::DEACTIVATE));
}

void Lifecycle::exit() {
    if (exited_) {
        return;
    }
    exited_ = true;
    events_.dispatchEvent(RuntimeEvent(RuntimeEvent::EXITING));
}

void Lifecycle::resize(int width, int height) {
    StageSize size{width, height};
    if (size == size_) {
        return;
    }
    size_ = size;
    events_.dispatchEvent(RuntimeEvent(RuntimeEvent::RESIZE, size));
}

// A square stage counts as landscape, and so does the initial 0 by 0 size.
Orientation Lifecycle::orientation() const {
    return size_.width >= size_.height ? Orientation::Landscape : Orientation::Portrait;
}

}  // namespace platform::runtime
