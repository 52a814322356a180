/*
 * Supplies the server command name through the hook its base class declares.
 */
#include "online/countdown/NotifyEndGameCommand.h"

#include "online/server/ServerCommands.h"

namespace online::countdown {

std::string NotifyEndGameCommand::command() const {
    return server::ServerCommands::NOTIFY_END_GAME;
}

}  // namespace online::countdown
