/*
 * Looks for a move on the player's table and puts it in the hintTransition slot, or dispatches
 * JOKER_HINT when there is none.
 */
#include "engine/commands/HintCommand.h"

#include <memory>

#include "engine/rules/HintRules.h"
#include "frame/core/events/GameEvent.h"
#include "frame/sound/Sounds.h"

namespace engine::commands {

void HintCommand::execute(platform::mvc::Event& event) {
    (void)event;
    // The null test must stay first, since the others read the model.
    if (gameModel == nullptr || gameModel->magicJokerInProgress.get() ||
        gameModel->tutorialGameInProgress.get() || gameModel->countdownTimer.get()) {
        return;
    }
    const table::TableModelPtr table = gameModel->playerTableModel.get();
    if (!table) {
        return;
    }
    auto hint = rules::HintRules::findHint(*table);
    if (!hint) {
        dispatchGame(frame::core::events::GameEvent::JOKER_HINT);
        playSound(frame::sound::Sounds::MAGIC_JOKER_HIGHLIGHT);
        return;
    }
    playSound(frame::sound::Sounds::OUT_OF_MOVES);
    auto self = std::static_pointer_cast<HintCommand>(shared_from_this());
    // The callback moves no card, it only announces HINT_COMPLETE; holding self keeps the command
    // alive until then.
    table->hintTransition = table::TransitionRequest::create(
        hint->source, hint->target, hint->cards, table::TransitionRequest::HINT,
        [self] { self->dispatchGame(frame::core::events::GameEvent::HINT_COMPLETE); });
}

}  // namespace engine::commands
