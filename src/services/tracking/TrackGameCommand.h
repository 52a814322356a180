// The tracking collector: keeps the records of the game in progress, each
// with its timestamp, from its "start" record to the next game's. Nothing is
// sent: the tracking service has no address, so no tracker id ever arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/mvc/Command.h"

namespace frame::models {
class GameModel;
}

namespace services::tracking {

class TrackGameCommand final : public platform::mvc::Command {
public:
    // A game's records beyond this many are dropped.
    static constexpr std::size_t MAX_RECORDS = 4096;
    // Unix time in milliseconds; the system clock when empty.
    static std::function<std::int64_t()> unixNowMs;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

    static const nlohmann::json& records();
    static void resetState();

private:
    void send();

    frame::models::GameModel* gameModel_ = nullptr;  // not owned
};

}  // namespace services::tracking
