/*
 * Reaches the scheduled item through a weak reference, so an empty or expired handle simply does
 * nothing.
 */
#include "platform/tween/Handle.h"

#include "platform/tween/Item.h"

namespace platform::tween {

void Handle::cancel() {
    if (auto item = item_.lock(); item && item->alive()) {
        item->kill(KillMode::Stop);
    }
}

bool Handle::isActive() const {
    auto item = item_.lock();
    return item && item->alive();
}

}  // namespace platform::tween
