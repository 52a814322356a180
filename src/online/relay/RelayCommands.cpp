#include "online/relay/RelayCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/relay/SendCardsSequenceCommand.h"
#include "online/relay/SendChatMessageCommand.h"
#include "online/relay/SendMoveCommand.h"
#include "online/relay/SendPreserveUndoCommand.h"
#include "online/relay/SendUndoCommand.h"
#include "online/relay/TurnCardsCommand.h"

namespace online::relay {

void RelayCommands::registerAll(frame::core::CommandRegistry& registry) {
    registry.registerCommand<SendCardsSequenceCommand>("SendCardsSequenceCommand");
    registry.registerCommand<SendMoveCommand>("SendMoveCommand");
    registry.registerCommand<SendUndoCommand>("SendUndoCommand");
    registry.registerCommand<TurnCardsCommand>("TurnCardsCommand");
    registry.registerCommand<SendPreserveUndoCommand>("SendPreserveUndoCommand");
    registry.registerCommand<SendChatMessageCommand>("SendChatMessageCommand");
}

}  // namespace online::relay
