// Values of the gameType parameter of the requests "startGame" and "resetCooldown".
#pragma once

namespace online::server {

struct GameTypes {
    static constexpr const char* PvP = "pvp";
    static constexpr const char* BONUS = "bonus";
    static constexpr const char* TOURNAMENT = "tournament";
    static constexpr const char* DIRECT = "direct";
};

}  // namespace online::server
