#include "server/common/RepeatLog.h"

#include <utility>

namespace server::common {

namespace {

// Kinds kept at once; a flood of ever new kinds starts the count over rather
// than growing without bound.
constexpr std::size_t MAX_KINDS = 64;

}  // namespace

std::optional<std::uint64_t> RepeatLog::due(const std::string& key, Clock::time_point now) {
    std::string kind;
    kind.reserve(key.size());
    for (char c : key) {
        if (c < '0' || c > '9') {
            kind.push_back(c);
        }
    }
    std::lock_guard lock(mutex_);
    auto found = runs_.find(kind);
    if (found != runs_.end() && now - found->second.last < interval_) {
        ++found->second.leftOut;
        return std::nullopt;
    }
    if (found == runs_.end()) {
        if (runs_.size() >= MAX_KINDS) {
            runs_.clear();
        }
        runs_.emplace(kind, Run{now, 0});
        return 0;
    }
    found->second.last = now;
    return std::exchange(found->second.leftOut, 0);
}

std::string RepeatLog::suffix(std::uint64_t leftOut) {
    return leftOut == 0 ? std::string()
                        : " (" + std::to_string(leftOut) + " more like it not logged)";
}

}  // namespace server::common
