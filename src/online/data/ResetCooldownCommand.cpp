#include "online/data/ResetCooldownCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "online/data/DataStats.h"
#include "online/server/ServerCommands.h"
#include "platform/codec/Convert.h"

namespace online::data {

void ResetCooldownCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractServerCommand::inject(injector);
    ports_.inject(injector);
}

std::string ResetCooldownCommand::command() const {
    return server::ServerCommands::RESET_COOLDOWN;
}

void ResetCooldownCommand::execute(platform::mvc::Event& event) {
    if (ports_.stats != nullptr) {
        const nlohmann::json* data = event.dataAs<nlohmann::json>();
        const std::string gameType =
            data != nullptr ? platform::codec::Convert::textAt(*data, "gameType") : std::string();
        if (gameType == "pvp") {
            ports_.stats->markFlag(DataStats::PVP_TICKET_PAID);
        } else if (gameType == "tournament") {
            ports_.stats->markFlag(DataStats::TOURNAMENT_TICKET_PAID);
        }
    }
    frame::core::commands::AbstractServerCommand::execute(event);
}

void ResetCooldownCommand::handleResult(const nlohmann::json& reply) {
    dispatch(
        frame::core::events::WorldEvent(frame::core::events::WorldEvent::UPDATE_USER_DATA,
                                        reply.contains("data") ? reply["data"] : nlohmann::json()));
    eventCallback();
}

}  // namespace online::data
