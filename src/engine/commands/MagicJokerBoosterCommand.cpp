#include "engine/commands/MagicJokerBoosterCommand.h"

#include <memory>

#include "engine/rules/TableRules.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/debug/Log.h"

namespace engine::commands {

using frame::core::events::WorldEvent;

void MagicJokerBoosterCommand::execute(platform::mvc::Event& event) {
    const auto* data = event.dataAs<frame::core::events::MagicJokerData>();
    const table::TableModelPtr table = gameModel ? gameModel->playerTableModel.get() : nullptr;
    // The card must lie in the named deck of the player's own table.
    if (data == nullptr || !data->card || !data->deck || !table ||
        table->getDeckIndex(data->deck) < 0 || data->deck->indexOfCard(data->card) < 0) {
        platform::debug::Log::warn("engine", "magic joker without a card of the player's table");
        return;
    }
    frame::models::GameModel& model = *gameModel;
    const table::CardPtr card = data->card;
    const table::DeckPtr deck = data->deck;
    if (stats) {
        ++stats->user_joker_count;
        stats->recordJokerUse();
        if (model.opponentScore.get() > model.playerScore.get()) {
            ++stats->user_joker_count_behind;
        } else {
            ++stats->user_joker_count_ahead;
        }
    }
    model.magicJokerInProgress = true;
    card->visible.set(true);
    dispatch(
        WorldEvent(WorldEvent::TURN_CARDS, frame::core::events::TurnCardsData{{card}, true, true}));
    table_ = table;
    // The points of a foundation card are counted when it lands (see
    // complete()): during the animation another card may take its place.
    table::DeckPtr target = rules::TableRules::acceptingFoundation(*table, card);
    if (!target) {
        target = table->waste.get();
    }
    auto self = std::static_pointer_cast<MagicJokerBoosterCommand>(shared_from_this());
    auto request =
        table::TransitionRequest::create(deck, target, {card}, table::TransitionRequest::JOKER);
    table::TransitionRequest* own = request.get();
    request->callback = [self, own] { self->complete(*own); };
    table->automaticTransition = request;
    playSound(frame::sound::Sounds::MAGIC_JOKER);
}

void MagicJokerBoosterCommand::complete(const table::TransitionRequest& request) {
    // No game screen, or another table since: magicJokerInProgress stays set
    // until the next reset.
    const table::TableModelPtr table = table_.lock();
    if (!gameOpen() || !table || gameModel->playerTableModel.get() != table) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    const table::CardPtr& card = request.cards.front();
    table::DeckPtr target = request.deck2;
    const table::DeckPtr waste = table->waste.get();
    if (target != waste && !target->canAddLast(card)) {
        // The foundation no longer takes it (a card reached it during the
        // animation); the card must not leave the table, and earns nothing.
        platform::debug::Log::warn("engine",
                                   "joker card refused by its foundation; put on the waste");
        target = waste;
    }
    if (target != waste) {
        // Reported before the card moves, as a joker's points always are.
        dispatch(WorldEvent(WorldEvent::UPDATE_POINTS,
                            frame::core::events::UpdatePointsData{card, true, {}, {}}));
    }
    request.deck1->removeCard(card);
    target->addLast(card);
    dispatch(WorldEvent(WorldEvent::SEND_MOVE,
                        frame::core::events::SendMoveData{request.deck1, target, {card}, true}));
    model.magicJokerActive = false;
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::PRESERVE_UNDO, true));
    model.magicJokerInProgress = false;
    auto self = std::static_pointer_cast<MagicJokerBoosterCommand>(shared_from_this());
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::AUTO_PLAY,
                                            frame::core::events::AutoPlayData{[self](bool changed) {
                                                if (changed) {
                                                    self->takeSnapshot(false, Redo::Keep);
                                                }
                                            }}));
}

}  // namespace engine::commands
