/*
 * Gives the derived commands their shared services and the steps that close an action. An action
 * ends with dispatchActionEnd(), whose PRESERVE_UNDO leads to takeSnapshot(), directly or through
 * auto-play. takeSnapshot() gets its copy of the table by dispatching an event and reading the
 * answer out of that same event.
 */
#include "engine/commands/EngineCommand.h"

#include <string>

#include "engine/undo/TableSnapshot.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"

namespace engine::commands {

void EngineCommand::inject(const platform::mvc::Injector& injector) {
    AbstractWorldEngineCommand::inject(injector);
    delayedCalls = injector.get<support::DelayedCalls>();
    screen = injector.get<support::GameScreenPort>();
    stats = injector.get<support::EngineStats>();
    randomSource = injector.get<frame::core::utils::RandomSource>();
}

frame::core::utils::RandomSource& EngineCommand::random() const {
    return randomSource != nullptr ? *randomSource : frame::core::utils::RandomSource::general();
}

void EngineCommand::playSound(const char* identifier) const {
    dispatch(frame::sound::ExternalSoundEvent(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                              std::string(identifier)));
}

void EngineCommand::dispatchGame(const char* type) const {
    dispatch(frame::core::events::GameEvent(type));
}

void EngineCommand::dispatchWorld(const char* type) const {
    dispatch(frame::core::events::WorldEvent(type));
}

// PRESERVE_UNDO may leave the snapshot to auto-play's callback, so the two checks here do not
// depend on it; takeSnapshot() sends both again for the settled table.
void EngineCommand::dispatchActionEnd() const {
    dispatchGame(frame::core::events::GameEvent::PRESERVE_UNDO);
    dispatchGame(frame::core::events::GameEvent::CHECK_FOR_VICTORY);
    dispatchGame(frame::core::events::GameEvent::CHECK_FOR_LOSE);
}

void EngineCommand::takeSnapshot(bool barrier, Redo redo) const {
    if (gameModel == nullptr) {
        return;
    }
    gameModel->hintCountdown = frame::models::GameModel::HINT_TIME;
    dispatchWorld(frame::core::events::WorldEvent::TRACK_GAME_PRESERVE_UNDO);
    // A named event, not a temporary: the handler replaces the barrier flag in its data with the
    // new snapshot.
    frame::core::events::GameEvent make(frame::core::events::GameEvent::MAKE_SNAPSHOT,
                                        barrier ? std::any(true) : std::any());
    dispatch(make);
    // Without a table the answer is a null pointer, and nothing is appended.
    if (const auto* snapshot = make.dataAs<undo::TableSnapshotPtr>(); snapshot && *snapshot) {
        gameModel->undo.push_back(*snapshot);
    }
    if (redo == Redo::Clear) {
        gameModel->redo.clear();
    }
    recomputeUndoEnabled();
    dispatchGame(frame::core::events::GameEvent::CHECK_FOR_VICTORY);
    dispatchGame(frame::core::events::GameEvent::CHECK_FOR_LOSE);
}

// The newest entry is the present table, so a single entry leaves nothing to go back to. With two
// entries undo is possible unless the newest has enabled set; a null newest entry does not block
// it.
void EngineCommand::recomputeUndoEnabled() const {
    const auto& undo = gameModel->undo;
    gameModel->undoEnabled =
        undo.size() > 1 && !(undo.items().back() && undo.items().back()->enabled);
}

}  // namespace engine::commands
