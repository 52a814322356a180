/*
 * Passes the time step on to registered objects without keeping them alive. Expired entries are
 * swept in remove() and after each step, so size() may count them until then.
 */
#include "platform/gpu/AnimationClock.h"

#include <algorithm>

namespace platform::gpu {

void AnimationClock::add(const std::shared_ptr<Animatable>& object) {
    if (object && !contains(*object)) {
        objects_.push_back(object);
    }
}

void AnimationClock::remove(const Animatable& object) {
    std::erase_if(objects_, [&](const std::weak_ptr<Animatable>& entry) {
        auto locked = entry.lock();
        return !locked || locked.get() == &object;
    });
}

bool AnimationClock::contains(const Animatable& object) const {
    return std::any_of(objects_.begin(), objects_.end(), [&](const auto& entry) {
        auto locked = entry.lock();
        return locked && locked.get() == &object;
    });
}

void AnimationClock::advanceTime(double seconds) {
    elapsed_ += seconds;
    // Objects may add or remove entries while advancing, which would invalidate iteration over
    // objects_. One removed during the pass can still receive this step.
    auto snapshot = objects_;
    for (auto& entry : snapshot) {
        if (auto object = entry.lock()) {
            object->advanceTime(seconds);
        }
    }
    std::erase_if(objects_, [](const auto& entry) { return entry.expired(); });
}

}  // namespace platform::gpu
