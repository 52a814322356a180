/*
 * Makes the three tournament commands available to the core by name.
 */
#include "online/tournament/TournamentCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/tournament/EvaluateTournamentCommand.h"
#include "online/tournament/StartTournamentCommand.h"
#include "online/tournament/WinRoundCommand.h"

namespace online::tournament {

void registerTournamentCommands(frame::core::CommandRegistry& registry) {
    // The compiler does not check these strings against the classes, so a renamed class needs its
    // string changed too.
    registry.registerCommand<StartTournamentCommand>("StartTournamentCommand");
    registry.registerCommand<EvaluateTournamentCommand>("EvaluateTournamentCommand");
    registry.registerCommand<WinRoundCommand>("WinRoundCommand");
}

}  // namespace online::tournament
