/*
 * Gathers the seed and, when a game model was injected, the player's progress into the details of
 * a start record, then raises it.
 */
#include "services/tracking/TrackGameStartCommand.h"

#include <cstdint>

#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "services/tracking/TrackingCommands.h"

namespace services::tracking {

namespace {

// Tries one number type after another, and anything unsuitable gives 0. A negative int wraps: -1
// becomes 4294967295.
std::uint32_t seedOf(const platform::mvc::Event& event) {
    if (const auto* seed = event.dataAs<std::uint32_t>()) {
        return *seed;
    }
    if (const auto* seed = event.dataAs<int>()) {
        return static_cast<std::uint32_t>(*seed);
    }
    if (const auto* seed = event.dataAs<std::int64_t>()) {
        return static_cast<std::uint32_t>(*seed);
    }
    if (const auto* seed = event.dataAs<double>()) {
        // The range is checked first because converting an out-of-range double is undefined; NaN
        // fails the comparison and gives 0.
        return *seed >= 0 && *seed <= 4294967295.0 ? static_cast<std::uint32_t>(*seed) : 0;
    }
    if (const auto* seed = event.dataAs<nlohmann::json>();
        seed != nullptr && seed->is_number_unsigned()) {
        return seed->get<std::uint32_t>();
    }
    return 0;
}

}  // namespace

void TrackGameStartCommand::execute(platform::mvc::Event& event) {
    nlohmann::json details = {{"seed", seedOf(event)}};
    if (gameModel != nullptr) {
        const auto& saloon = gameModel->currentSaloon.get();
        details["currentSaloon"] = saloon ? saloon->id.get() : std::string();
        if (const auto& player = gameModel->player.get()) {
            details["experience"] = player->xp.get();
            details["level"] = player->level.get();
        }
        // Finds the last open saloon before the first closed one. With A and B open and C closed,
        // maxSaloon is B. The key is left out when the first saloon is closed or when none is.
        std::string lastOpen;
        for (const auto& item : gameModel->saloons.get()) {
            if (!item) {
                continue;
            }
            if (!item->opened.get()) {
                if (!lastOpen.empty()) {
                    details["maxSaloon"] = lastOpen;
                }
                break;
            }
            lastOpen = item->id.get();
        }
    }
    nlohmann::json out = record(TrackingCommands::START);
    out["details"] = std::move(details);
    request(std::move(out));
}

}  // namespace services::tracking
