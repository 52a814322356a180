/*
 * Makes the match commands available to the core under fixed names, covering game start, rematch,
 * cancelling and teardown.
 */
#include "online/match/MatchCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/match/CancelGameCommand.h"
#include "online/match/CancelRematchCommand.h"
#include "online/match/DestroyGameDataCommand.h"
#include "online/match/LoadOpponentsCommand.h"
#include "online/match/RematchCommand.h"
#include "online/match/StartBonusGameCommand.h"
#include "online/match/StartPVPCommand.h"
#include "online/match/StartTutorialGameCommand.h"

namespace online::match {

void MatchCommands::registerAll(frame::core::CommandRegistry& registry) {
    // The name is a plain string beside the type, so renaming a class does not change the key that
    // callers use. A new match command needs its include above and its own line here.
    registry.registerCommand<StartPVPCommand>("StartPVPCommand");
    registry.registerCommand<LoadOpponentsCommand>("LoadOpponentsCommand");
    registry.registerCommand<StartBonusGameCommand>("StartBonusGameCommand");
    registry.registerCommand<StartTutorialGameCommand>("StartTutorialGameCommand");
    registry.registerCommand<RematchCommand>("RematchCommand");
    registry.registerCommand<CancelRematchCommand>("CancelRematchCommand");
    registry.registerCommand<CancelGameCommand>("CancelGameCommand");
    registry.registerCommand<DestroyGameDataCommand>("DestroyGameDataCommand");
}

}  // namespace online::match
