/*
 * Works as a chain of animations rather than a loop: a step puts one request into the table's
 * automaticTransition and returns, and the request's callback starts the next step. turnStep()
 * goes first, foundationStep() follows once no column top is face down, and apply() makes the move
 * and goes back to turnStep(). The callbacks hold the command alive between steps. changed_
 * gathers over the whole run and is handed to done_ by finish().
 */
#include "engine/commands/AutoPlayCommand.h"

#include <memory>

#include "engine/rules/TableRules.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"

namespace engine::commands {

void AutoPlayCommand::execute(platform::mvc::Event& event) {
    if (const auto* data = event.dataAs<frame::core::events::AutoPlayData>()) {
        done_ = data->callback;
    } else if (const auto* callback = event.dataAs<std::function<void(bool)>>()) {
        // A plain callback has no use for the result, so it is wrapped to drop the flag. An empty
        // one leaves done_ unset.
        done_ = *callback;
    } else if (const auto* plain = event.dataAs<platform::mvc::Callback>()) {
        if (*plain) {
            auto run = *plain;
            done_ = [run](bool) { run(); };
        }
    }
    auto current = gameModel ? gameModel->playerTableModel.get() : nullptr;
    if (!current) {
        finish();
        return;
    }
    table_ = current;
    turnStep();
}

// Each step asks again, as the game may be reset during an animation. Steps that get null return
// without finish(), so done_ is not called for an abandoned run. gameModel is read only when the
// weak pointer still locks, which implies that execute() found a model.
table::TableModelPtr AutoPlayCommand::table() const {
    auto current = table_.lock();
    return current && gameModel->playerTableModel.get() == current ? current : nullptr;
}

void AutoPlayCommand::turnStep() {
    // A reset replaced the table while an animation ran: this run is over.
    const table::TableModelPtr current = table();
    if (!current) {
        return;
    }
    for (const auto& column : rules::TableRules::columns(*current)) {
        const auto top = column ? column->getLastCard() : nullptr;
        if (top && !top->visible.get()) {
            changed_ = true;
            // The card is face up before its animation starts, so the next turnStep() passes this
            // column and moves on.
            top->visible.set(true);
            dispatch(frame::core::events::WorldEvent(
                frame::core::events::WorldEvent::TURN_CARDS,
                frame::core::events::TurnCardsData{{top}, true, false}));
            auto self = std::static_pointer_cast<AutoPlayCommand>(shared_from_this());
            current->automaticTransition = table::TransitionRequest::create(
                column, column, {top}, table::TransitionRequest::FLIP,
                [self] { self->turnStep(); });
            return;
        }
    }
    // Reached only when no column top is face down, so flips happen even with auto-play off.
    if (!gameModel->autoPlayEnabled.get()) {
        finish();
        return;
    }
    foundationStep();
}

void AutoPlayCommand::foundationStep() {
    const table::TableModelPtr current = table();
    if (!current) {
        return;
    }
    // The array order is the priority: the waste at index 0, then the columns from left to right.
    table::DeckPtr sources[1 + table::TableModel::COLUMN_COUNT];
    sources[0] = current->waste.get();
    for (std::size_t i = 0; i < table::TableModel::COLUMN_COUNT; ++i) {
        sources[i + 1] = current->column(i).get();
    }
    for (const auto& source : sources) {
        const auto top = source ? source->getLastCard() : nullptr;
        if (!top)
            continue;
        if (auto foundation = rules::TableRules::acceptingFoundation(*current, top)) {
            changed_ = true;
            auto self = std::static_pointer_cast<AutoPlayCommand>(shared_from_this());
            auto request = table::TransitionRequest::create(source, foundation, {top});
            // The callback needs the request it belongs to, so it is set after creation. It holds
            // a raw pointer, because a shared one would make the request own itself and never be
            // freed.
            table::TransitionRequest* own = request.get();
            request->callback = [self, own] { self->apply(*own); };
            current->automaticTransition = request;
            return;
        }
    }
    finish();
}

void AutoPlayCommand::apply(const table::TransitionRequest& request) {
    if (!table()) {
        return;
    }
    const auto& card = request.cards.front();
    // Moves only what its own request names, and only while it still fits.
    if (request.deck1->getLastCard() == card && request.deck2->canAddLast(card)) {
        request.deck1->removeLastCard();
        request.deck2->addLast(card);
        dispatch(frame::core::events::WorldEvent(
            frame::core::events::WorldEvent::UPDATE_POINTS,
            frame::core::events::UpdatePointsData{card, true, {}, {}}));
        dispatch(frame::core::events::WorldEvent(
            frame::core::events::WorldEvent::SEND_MOVE,
            frame::core::events::SendMoveData{request.deck1, request.deck2, {card}, false}));
    }
    // Runs even if the card no longer fitted, so the search starts over from the current table. A
    // move may also have uncovered a face-down card, which has to be turned first.
    turnStep();
}

void AutoPlayCommand::finish() {
    if (done_) {
        // Moved out and cleared before the call, so a callback that leads back here can't run
        // twice.
        auto done = std::move(done_);
        done_ = nullptr;
        done(changed_);
    }
}

}  // namespace engine::commands
