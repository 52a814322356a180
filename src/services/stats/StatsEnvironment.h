// What the statistics senders read of the account, the clock and the
// runtime. Empty members give the defaults noted.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/bind/Subscription.h"

namespace services::stats {

struct StatsEnvironment {
    // The account's user id (UserModel.userId); "".
    std::function<std::string()> userId;
    // The access token when the social-login extension is supported on the
    // device; none.
    std::function<std::optional<std::string>()> token;
    // Context.isFBConnected; false.
    std::function<bool()> isFBConnected;
    // Unix time in milliseconds; the system clock.
    std::function<std::int64_t()> unixNowMs;
    // A number in [0, 1); a seeded generator.
    std::function<double()> random;
    // The runtime's one-shot timer; without it the online record does not repeat.
    std::function<platform::bind::Subscription(std::int64_t delayMs, std::function<void()>)>
        callLater;
};

}  // namespace services::stats
