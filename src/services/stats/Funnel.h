// Counts the named steps of a new player's path and, when switched on, sends
// each allowed step to the funnel service; also the loading-time report. The
// switch is off, so steps are only counted.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/http/HttpClient.h"

namespace platform::runtime {
class Clock;
}

namespace services::stats {

class Funnel {
public:
    static bool DEBUG;
    static bool ENABLED;
    // The funnel host (a setting), such as "https://stats.example".
    static std::string HOST;
    // Sends a request and ignores its reply; nothing is sent without it.
    static std::function<void(platform::http::HttpRequest)> send;
    // Not owned; the runtime's clock for the loading-time report.
    static const platform::runtime::Clock* clock;
    // Distinct step texts counted; further texts are not counted.
    static constexpr std::size_t MAX_COUNTERS = 128;

    static void record(const std::string& step);
    static void resetCounters(std::int32_t level);
    static void recordTimer(std::uint32_t step);

    static bool isAllowed(const std::string& step);
    static std::int32_t count(const std::string& step);
    static void resetState();
};

}  // namespace services::stats
