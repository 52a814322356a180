/*
 * Shows the waste with its last cards fanned, and offers its top card for a tap or a one-card
 * drag. Both a rebuild and a redisplay end in showLastCards, which glides the fan into place from
 * the positions kept in fanPositions_ and gives the top card its touch handler. hideLastCards
 * gathers the fan and empties that memory.
 */
#include "screens/game/decks/WasteDeckView.h"

#include <algorithm>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/tween/TweenEngine.h"

namespace screens::game::decks {

using cards::GpuCardView;
using frame::core::events::GameEvent;

WasteDeckView::WasteDeckView(DeckContextPtr context, std::string saloonId, float hOffset,
                             float vOffset)
    : TouchableDeckView(std::move(context), std::move(saloonId), hOffset, vOffset) {}

void WasteDeckView::updateCards() {
    TouchableDeckView::updateCards();
    if (deck_ && view_ && !isDestroyed()) {
        showLastCards();
    }
}

void WasteDeckView::displayCards() {
    redisplayAll();
    showLastCards();
}

// With five cards, count is 2 and first is 3: card 3 goes to (0, 0) and card 4, the top, to (-10,
// 26). A single card lies at the origin, and an empty waste skips the loop.
void WasteDeckView::showLastCards() {
    std::size_t count = std::min<std::size_t>(CARDS_CNT, cardViews_.size());
    std::size_t first = cardViews_.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& cardView = cardViews_[first + i];
        cardView->viewVisible();
        cardView->setSkinVis(true);
        const std::string name = cardView->card()->cardName();
        // A card already fanned starts from its last slot, wherever the rebuild put its view. A
        // top card that gets covered thus glides from (-10, 26) to (0, 0) instead of jumping.
        auto remembered = fanPositions_.find(name);
        if (remembered != fanPositions_.end()) {
            cardView->setPosition(remembered->second.x, remembered->second.y);
        }
        platform::gpu::Point fan{FAN_STEP_X * static_cast<float>(i),
                                 FAN_STEP_Y * static_cast<float>(i)};
        fanPositions_[name] = fan;
        context_->services.tweens->to(*cardView, FAN_SECONDS, {{"x", fan.x}, {"y", fan.y}},
                                      ownedVars());
    }
    // initCard is empty here, so this call is what makes the top card touchable.
    if (!cardViews_.empty()) {
        setTouchHandler(cardViews_.back());
    }
}

int WasteDeckView::hideLastCards() {
    // Without this the next showLastCards would start the gathered cards from their old fan slots.
    fanPositions_.clear();
    std::size_t count = std::min<std::size_t>(CARDS_CNT, cardViews_.size());
    std::size_t first = cardViews_.size() - count;
    for (std::size_t i = first; i < cardViews_.size(); ++i) {
        context_->services.tweens->to(*cardViews_[i], FAN_SECONDS, {{"x", 0}, {"y", 0}},
                                      ownedVars());
    }
    int shown = static_cast<int>(count);
    // The max keeps an empty waste at 100: shown is 0, and 0 - 1 is raised to 0.
    return 100 * std::max(shown - 1, 0) + 100;
}

engine::table::CardList WasteDeckView::handleMouseDown(GpuCardView& cardView) {
    return {cardView.card()};
}

void WasteDeckView::onCardClick(GpuCardView&) {
    if (!deck_) {
        return;
    }
    auto* dispatcher = context_->services.dispatcher;
    engine::table::DeckPtr deck = deck_;
    // The callback captures the dispatcher and the deck, not this view, so it does not depend on
    // the view still being there when it runs.
    GameEvent tap(GameEvent::DBL_CLICK_CARD, deck, [dispatcher, deck] {
        frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                               std::string(frame::sound::Sounds::CARD_FLIP));
        dispatcher->dispatchEvent(sound);
        // The top card is read when the callback runs, not at the tap, since the deck may have
        // changed by then. On an empty deck the sound has played but no card is turned.
        engine::table::CardPtr top = deck->getLastCard();
        if (!top) {
            return;
        }
        top->visible = true;
        frame::core::events::WorldEvent turned(
            frame::core::events::WorldEvent::TURN_CARDS,
            frame::core::events::TurnCardsData{{top}, true, false});
        dispatcher->dispatchEvent(turned);
    });
    dispatchCore(tap);
}

}  // namespace screens::game::decks
