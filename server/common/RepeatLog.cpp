#include "server/common/RepeatLog.h"

namespace server::common {

std::optional<std::uint64_t> RepeatLog::due(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (last_ && now - *last_ < interval_) {
        ++leftOut_;
        return std::nullopt;
    }
    last_ = now;
    const std::uint64_t leftOut = leftOut_;
    leftOut_ = 0;
    return leftOut;
}

std::string RepeatLog::suffix(std::uint64_t leftOut) {
    return leftOut == 0 ? std::string()
                        : " (" + std::to_string(leftOut) + " more like it not logged)";
}

}  // namespace server::common
