/*
 * Sends the session id that InitCommand stores in SessionIdentity and hands the answer's data on
 * unconverted as the event's data.
 */
#include "online/commands/GetCurrentTimeCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "online/server/ServerCommands.h"
#include "online/session/SessionIdentity.h"

namespace online::commands {

std::string GetCurrentTimeCommand::command() const {
    return server::ServerCommands::GET_CURRENT_TIME;
}

nlohmann::json GetCurrentTimeCommand::getParams(platform::mvc::Event&) {
    return {{"session", session::SessionIdentity::session}};
}

void GetCurrentTimeCommand::handleResult(const nlohmann::json& reply) {
    // An answer without "data" still raises the event, with a null value.
    const nlohmann::json data = reply.contains("data") ? reply["data"] : nlohmann::json();
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::LAUNCH_TIMER, data));
}

}  // namespace online::commands
