// Rate limiting for a log line that a flood can repeat: the first one of a
// run is written, the rest within the interval are counted, and the next one
// written says how many were left out. Lines of different kinds (keys) are
// limited apart, so one kind's flood does not hide another.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server::common {

class RepeatLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit RepeatLog(std::chrono::milliseconds interval = std::chrono::seconds(1))
        : interval_(interval) {}

    // Whether a line is due now: the number of lines left out since the last
    // one written, or nullopt when this one is to be left out (and counted).
    std::optional<std::uint64_t> due(Clock::time_point now) { return due({}, now); }
    // The same for the lines of one kind. Figures in the key do not count,
    // so one kind with changing figures is one kind.
    std::optional<std::uint64_t> due(const std::string& key, Clock::time_point now);
    // " (N more like it not logged)", or nothing when none was left out.
    static std::string suffix(std::uint64_t leftOut);

private:
    struct Run {
        Clock::time_point last;
        std::uint64_t leftOut = 0;
    };

    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::map<std::string, Run> runs_;
};

}  // namespace server::common
