/*
 * Requests the server time once the game is initialized and writes a usable answer into the model.
 */
#include "online/commands/PingCommand.h"

#include "frame/models/GameModel.h"
#include "online/commands/ServerTime.h"
#include "online/server/ServerCommands.h"
#include "platform/debug/Log.h"

namespace online::commands {

void PingCommand::execute(platform::mvc::Event& event) {
    // Dropped without a log entry, and the event's callback does not run from here.
    if (gameModel == nullptr || !gameModel->initializationComplete.get()) {
        return;
    }
    frame::core::commands::AbstractServerCommand::execute(event);
}

std::string PingCommand::command() const {
    return server::ServerCommands::PING;
}

void PingCommand::handleResult(const nlohmann::json& reply) {
    // Runs before the time is checked, so the caller is answered even when the seconds are
    // unusable.
    eventCallback();
    // Reading a missing key of a const JSON object is undefined, hence the contains() test.
    const nlohmann::json data = reply.contains("data") ? reply["data"] : nlohmann::json();
    if (const std::optional<std::int32_t> seconds = serverSeconds(data)) {
        gameModel->currentServerTime = *seconds;
    } else {
        platform::debug::Log::warn("server-clock", "bad ping time " + data.dump());
    }
}

}  // namespace online::commands
