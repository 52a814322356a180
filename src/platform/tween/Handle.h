// What every scheduling call of the tween engine returns. Copyable and weak:
// dropping a handle leaves the work running; cancel() stops it.
#pragma once

#include <memory>

namespace platform::tween {

class Item;

class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<Item> item) : item_(std::move(item)) {}

    // Stops the tween, timeline or call; the target keeps its present values.
    void cancel();
    // True until the work completes, is killed or its owner is destroyed.
    bool isActive() const;

private:
    std::weak_ptr<Item> item_;
};

}  // namespace platform::tween
