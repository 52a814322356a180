// Sound identifiers the player-record flow plays through
// ExternalSoundEvent::PLAY_SOUND (the event's data is the identifier).
#pragma once

namespace online::data {

struct DataSounds {
    static constexpr const char* LEVEL_UP = "levelupop2";
    static constexpr const char* BUY_COINS = "buycoinsop2";
    static constexpr const char* BUY_TICKETS = "buyticketsop2";
};

}  // namespace online::data
