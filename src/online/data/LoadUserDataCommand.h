// Asks for the player's record ("getUserDBInfo") and applies it. The first
// record of a login runs the whole first-load chain in one pass: the record
// update, the silent saloon pass and the saloon join, whose first answer arms
// a 4000 ms timer for the country check of the player's language, the
// leaderboard baseline and the three friends lists. Later records only
// update the player and, outside tournaments, the saloon flags.
#pragma once

#include <cstdint>
#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/data/DataPorts.h"

namespace online::data {

class LoadUserDataCommand : public frame::core::commands::AbstractServerCommand {
public:
    static constexpr std::int64_t FRIENDS_DELAY_MS = 4000;
    // The country a language falls back to when its own is not in the table.
    static constexpr const char* FALLBACK_COUNTRY = "US";

    void inject(const platform::mvc::Injector& injector) override;

    // Whether the first-load chain of the current login has run; the
    // re-login and reconnection commands clear it.
    static bool initComplete();
    static void setInitComplete(bool complete);

protected:
    std::string command() const override;
    void handleResult(const nlohmann::json& reply) override;

private:
    void firstLoad(const nlohmann::json& record);

    DataPorts ports_;
};

}  // namespace online::data
