/*
 * Lays out a column whose steps depend on which cards are open, and turns presses and clicks on it
 * into runs of cards, flips and move requests. Layout and hit areas both follow each card's
 * visible flag, so they are renewed after every rebuild or redisplay. A click leads either to a
 * flip of the top card or to a tap event for the core, never to both.
 */
#include "screens/game/decks/TableDeckView.h"

#include "engine/table/TransitionRequest.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "screens/game/decks/DeckEvent.h"

namespace screens::game::decks {

using cards::GpuCardView;
using engine::table::CardList;
using frame::core::events::GameEvent;

TableDeckView::TableDeckView(DeckContextPtr context, std::string saloonId, float hOffset,
                             float vOffset, float openVOffset)
    : TouchableDeckView(std::move(context), std::move(saloonId), hOffset, vOffset),
      openVOffset_(openVOffset) {}

// The step depends on the card below, not on the one being placed. With a vOffset of 5 and an
// openVOffset of 20, two closed and then two open cards lie at y 0, 5, 10 and 30.
void TableDeckView::positionCard(GpuCardView& cardView, std::size_t index) {
    if (index == 0) {
        cardView.setPosition(0, 0);
        return;
    }
    const auto& previous = cardViews_[index - 1];
    float step = previous->card()->visible.get() ? openVOffset_ : vOffset_;
    cardView.setPosition(0, previous->y() + step);
}

void TableDeckView::renewHitAreas() {
    for (std::size_t i = 0; i < cardViews_.size(); ++i) {
        const auto& cardView = cardViews_[i];
        bool up = cardView->card()->visible.get();
        // In a column of closed, closed, open, open only index 2 qualifies.
        bool firstOpen = up && (i == 0 || !cardViews_[i - 1]->card()->visible.get());
        cardView->addHitArea(false);
        if (firstOpen) {
            cardView->addHitArea(true);
        }
    }
}

void TableDeckView::updateCards() {
    // Positions depend on the card before, so views are placed as they are
    // made: the base rebuild appends each view before it places it.
    TouchableDeckView::updateCards();
    if (!deck_ || !view_ || isDestroyed()) {
        return;
    }
    renewHitAreas();
    view_->setVisible(true);
    if (updateTutorCallback) {
        // Called through a copy, so the callback may clear or replace updateTutorCallback while it
        // runs.
        auto callback = updateTutorCallback;
        callback();
    }
}

void TableDeckView::displayCards() {
    redisplayAll();
    renewHitAreas();
    if (updateTutorCallback) {
        auto callback = updateTutorCallback;
        callback();
    }
}

void TableDeckView::toDefault() {
    // Cleared first, because the base version calls displayCards, which would otherwise run the
    // callback once more.
    updateTutorCallback = nullptr;
    TouchableDeckView::toDefault();
}

std::shared_ptr<GpuCardView> TableDeckView::getLastCard() const {
    return cardViews_.empty() ? nullptr : cardViews_.back();
}

void TableDeckView::onMouseOver(GpuCardView& cardView) {
    for (const auto& view : cardViews_) {
        view->dehighlight();
    }
    for (const auto& view : cardViews_) {
        if (view->y() >= cardView.y()) {
            view->highlight();
        }
    }
}

void TableDeckView::onMouseOut(GpuCardView&) {
    for (const auto& view : cardViews_) {
        view->dehighlight();
    }
}

// Takes the pressed card and those lying at or below its y on screen, listed from the lowest in
// the stack up.
CardList TableDeckView::handleMouseDown(GpuCardView& cardView) {
    CardList run;
    for (const auto& view : cardViews_) {
        if (view->y() >= cardView.y()) {
            run.push_back(view->card());
        }
    }
    return run;
}

void TableDeckView::onCardClick(GpuCardView& cardView) {
    auto& model = *context_->services.gameModel;
    if (model.magicJokerActive.get() || !deck_) {
        return;
    }
    engine::table::CardPtr top = deck_->getLastCard();
    // A closed top card is turned whichever card of the column was clicked, and the click is used
    // up by that.
    if (top && !top->visible.get()) {
        top->visible = true;
        auto* dispatcher = context_->services.dispatcher;
        engine::table::DeckPtr deck = deck_;
        // The deck is both source and target, as the card only turns over. The callback captures
        // the dispatcher and the card but not this view, and reports the turn before it asks for
        // the victory and lose checks.
        auto request = engine::table::TransitionRequest::create(
            deck, deck, {top}, engine::table::TransitionRequest::FLIP, [dispatcher, top] {
                frame::core::events::WorldEvent turned(
                    frame::core::events::WorldEvent::TURN_CARDS,
                    frame::core::events::TurnCardsData{{top}, true, false});
                dispatcher->dispatchEvent(turned);
                dispatcher->dispatchEvent(GameEvent(GameEvent::PRESERVE_UNDO));
                dispatcher->dispatchEvent(GameEvent(GameEvent::CHECK_FOR_VICTORY));
                dispatcher->dispatchEvent(GameEvent(GameEvent::CHECK_FOR_LOSE));
            });
        if (auto table = model.playerTableModel.get()) {
            table->automaticTransition = request;
        }
        return;
    }
    // Set before the event goes out, since the tap carries the deck but not the clicked card.
    deck_->currentCard = cardView.card();
    std::weak_ptr<DeckView> weak = weak_from_this();
    GameEvent tap(GameEvent::DBL_CLICK_CARD, deck_, [weak] {
        if (auto self = weak.lock(); self && !self->isDestroyed()) {
            DeckEvent hint(DeckEvent::SHOW_HINT);
            self->dispatchEvent(hint);
        }
    });
    dispatchCore(tap);
}

}  // namespace screens::game::decks
