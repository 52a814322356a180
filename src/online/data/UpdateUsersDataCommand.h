// Applies a user record (the data of "getUserDBInfo" and of every answer that
// carries the player's record) to the local player, in a fixed order: the
// balances and their deltas unless the record is marked ignoreDelta, the
// profile, cooldowns and friends; then, outside tournaments, the surpassed
// friend, the open saloons, experience and the level, with the level-up
// popup and the "levelUp" request a second later when the level rose by one.
// Keys missing from the record leave their fields as they are.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "online/data/DataPorts.h"

namespace frame::vos {
class PlayerVO;
}

namespace online::data {

class UpdateUsersDataCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr std::int64_t LEVEL_UP_DELAY_MS = 1000;
    static constexpr std::size_t MAX_TEXT = 256;
    static constexpr std::size_t MAX_JSON_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_COOLDOWNS = 64;
    static constexpr std::size_t MAX_SALOONS = 64;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    void apply(const nlohmann::json& record, frame::vos::PlayerVO& player);
    void checkSurpassedFriends(frame::vos::PlayerVO& player);
    void levelUpNotice(std::int32_t level);

    DataPorts ports_;
};

}  // namespace online::data
