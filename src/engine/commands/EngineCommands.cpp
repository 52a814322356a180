/*
 * Builds the fixed list that ties event types to the commands they run. Each row carries a factory
 * instead of an instance, so two dispatches of one type do not share a command's fields. Types
 * from GameEvent and WorldEvent stand side by side in the one list.
 */
#include "engine/commands/EngineCommands.h"

#include "engine/commands/AIPlayCommand.h"
#include "engine/commands/AutoPlayCommand.h"
#include "engine/commands/CheckForPossibleMovesCommand.h"
#include "engine/commands/CheckForVictoryCommand.h"
#include "engine/commands/DblClickCardCommand.h"
#include "engine/commands/HintCommand.h"
#include "engine/commands/MagicJokerBoosterCommand.h"
#include "engine/commands/MakeSnapshotCommand.h"
#include "engine/commands/PreserveUndoCommand.h"
#include "engine/commands/RedoCommand.h"
#include "engine/commands/ResetGameCommand.h"
#include "engine/commands/RestoreSnapshotCommand.h"
#include "engine/commands/UndoCommand.h"
#include "engine/commands/UpdatePointsCommand.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/WorldEvent.h"

namespace engine::commands {
namespace {

// The factory uses make_shared because several commands call shared_from_this() to stay alive in a
// callback, which throws for an object that no shared_ptr owns. The name is passed separately from
// T, so nothing but care keeps the two in step when a row changes.
template <typename T>
CommandEntry entry(const char* type, const char* name) {
    // Both pointers are stored as they are, without copying the text, so they must outlive the
    // table; string literals do.
    return {type, name, [] { return std::make_shared<T>(); }};
}

}  // namespace

// To add a command, include its header and add a row here.
const std::vector<CommandEntry>& EngineCommands::table() {
    using frame::core::events::GameEvent;
    using frame::core::events::WorldEvent;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<CommandEntry> entries = {
        entry<ResetGameCommand>(GameEvent::RESET, "ResetGameCommand"),
        entry<AutoPlayCommand>(GameEvent::AUTO_PLAY, "AutoPlayCommand"),
        entry<MakeSnapshotCommand>(GameEvent::MAKE_SNAPSHOT, "MakeSnapshotCommand"),
        entry<RestoreSnapshotCommand>(GameEvent::RESTORE_SNAPSHOT, "RestoreSnapshotCommand"),
        entry<PreserveUndoCommand>(GameEvent::PRESERVE_UNDO, "PreserveUndoCommand"),
        entry<RedoCommand>(GameEvent::REDO, "RedoCommand"),
        entry<CheckForVictoryCommand>(GameEvent::CHECK_FOR_VICTORY, "CheckForVictoryCommand"),
        entry<CheckForPossibleMovesCommand>(GameEvent::CHECK_FOR_LOSE,
                                            "CheckForPossibleMovesCommand"),
        entry<AIPlayCommand>(GameEvent::AI_PLAY, "AIPlayCommand"),
        entry<MagicJokerBoosterCommand>(GameEvent::MAGIC_JOKER_BOOSTER, "MagicJokerBoosterCommand"),
        entry<HintCommand>(GameEvent::HINT, "HintCommand"),
        entry<DblClickCardCommand>(GameEvent::DBL_CLICK_CARD, "DblClickCardCommand"),
        entry<UndoCommand>(WorldEvent::UNDO, "UndoCommand"),
        entry<UpdatePointsCommand>(WorldEvent::UPDATE_POINTS, "UpdatePointsCommand"),
    };
    return entries;
}

}  // namespace engine::commands
