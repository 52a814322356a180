/*
 * Sends the cooldown reset and routes its two outcomes: a granted reset raises the returned record
 * as a user update, and a refusal runs the callback the request brought along. The parameters come
 * from a ResetCooldownRequest or, for other data, from the base class.
 */
#include "online/data/ResetCooldownCommand.h"

#include "frame/core/events/WorldEvent.h"
#include "online/data/DataStats.h"
#include "online/data/ResetCooldownRequest.h"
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

nlohmann::json ResetCooldownCommand::getParams(platform::mvc::Event& event) {
    if (const auto* request = event.dataAs<ResetCooldownRequest>()) {
        // Parameters that are not a JSON object are replaced by an empty one.
        return request->params.is_object() ? request->params : nlohmann::json::object();
    }
    return AbstractServerCommand::getParams(event);
}

void ResetCooldownCommand::execute(platform::mvc::Event& event) {
    if (const auto* request = event.dataAs<ResetCooldownRequest>()) {
        // Kept in a member because handleError receives the reply but not the event.
        onRefused_ = request->onRefused;
    }
    if (ports_.stats != nullptr) {
        // Read through getParams so that both forms of event data give the game type the same way.
        const std::string gameType = platform::codec::Convert::textAt(getParams(event), "gameType");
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

void ResetCooldownCommand::handleError(const nlohmann::json& reply) {
    AbstractServerCommand::handleError(reply);
    if (onRefused_) {
        // Moved into a local so the callable stays alive while it runs, even if the member changes
        // meanwhile.
        platform::mvc::Callback refused = std::move(onRefused_);
        refused();
    }
}

}  // namespace online::data
