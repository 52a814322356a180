// Base of the engine's commands: the game model and the core dispatcher of
// every world command, plus what the engine asks of the tween engine, the
// game screen and the statistics. Each of these may be missing in the
// injector; the commands then skip what needs it.
#pragma once

#include "engine/support/DelayedCalls.h"
#include "engine/support/EngineStats.h"
#include "engine/support/GameScreenPort.h"
#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/models/GameModel.h"

namespace engine::commands {

class EngineCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;

protected:
    // The general random source: the injected one, else the runtime's.
    frame::core::utils::RandomSource& random() const;
    void playSound(const char* identifier) const;
    // Dispatches a GameEvent or WorldEvent of that type without data.
    void dispatchGame(const char* type) const;
    void dispatchWorld(const char* type) const;
    // PRESERVE_UNDO, CHECK_FOR_VICTORY and CHECK_FOR_LOSE, the end of every action.
    void dispatchActionEnd() const;
    // One undo step: the hint countdown back to 15, the tracking record, a
    // MAKE_SNAPSHOT appended to the undo list, redo emptied when asked,
    // undoEnabled recomputed, then the victory and no-more-moves checks.
    enum class Redo { Clear, Keep };
    void takeSnapshot(bool barrier, Redo redo) const;
    // More than one entry and the newest is not a barrier.
    void recomputeUndoEnabled() const;
    bool gameOpen() const { return screen == nullptr || screen->isGameOpen(); }

    support::DelayedCalls* delayedCalls = nullptr;             // not owned
    support::GameScreenPort* screen = nullptr;                 // not owned
    support::EngineStats* stats = nullptr;                     // not owned
    frame::core::utils::RandomSource* randomSource = nullptr;  // not owned
};

}  // namespace engine::commands
