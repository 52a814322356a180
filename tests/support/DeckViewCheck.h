// Compares what the player's table shows with its table model: every deck's
// GPU view holds one card view per card of the model's deck, in the deck's
// order, each showing its face exactly while the card is face up, visible
// where its kind shows it and, in a column, at its layout place. Tests call
// it whenever no move is being animated (after each move has settled).
#pragma once

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/table/TableModel.h"
#include "platform/gpu/Node.h"
#include "screens/game/cards/GpuCardView.h"
#include "screens/game/decks/DeckView.h"
#include "screens/game/decks/GpuDeckView.h"

namespace test_support {

// The model's deck shown at a screen index (0 stock, 1 waste, 2 to 5
// foundations, 6 to 12 columns).
inline engine::table::DeckPtr modelDeckAt(const engine::table::TableModel& table,
                                          std::size_t screenIndex) {
    if (screenIndex == 0) {
        return table.hiddenCardsDeck.get();
    }
    if (screenIndex == 1) {
        return table.waste.get();
    }
    if (screenIndex <= 5) {
        return table.foundation(screenIndex - 2).get();
    }
    return table.column(screenIndex - 6).get();
}

// An empty text when the deck's view agrees with the model, else what differs.
inline std::string deckViewMismatch(const platform::gpu::Node* gpuView,
                                    const engine::table::TableModel& table,
                                    std::size_t screenIndex) {
    const std::string deckName = "deck " + std::to_string(screenIndex) + ": ";
    const auto* deckNode = dynamic_cast<const screens::game::decks::GpuDeckView*>(gpuView);
    if (deckNode == nullptr || deckNode->deckView() == nullptr) {
        return deckName + "no deck view";
    }
    const engine::table::DeckPtr deck = modelDeckAt(table, screenIndex);
    if (deckNode->deckView()->deck() != deck) {
        return deckName + "bound to another deck than the model's";
    }
    std::vector<const screens::game::cards::GpuCardView*> views;
    for (const auto& child : deckNode->children()) {
        if (const auto* view =
                dynamic_cast<const screens::game::cards::GpuCardView*>(child.get())) {
            views.push_back(view);
        }
    }
    const auto& cards = deck->cards.items();
    if (views.size() != cards.size()) {
        return deckName + std::to_string(views.size()) + " card views for " +
               std::to_string(cards.size()) + " cards";
    }
    float expectedY = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i];
        const auto* view = views[i];
        const std::string cardName =
            deckName + "card " + std::to_string(i) + " (" + card->cardName() + "): ";
        if (view->card() != card) {
            return cardName + "shows " + (view->card() ? view->card()->cardName() : "nothing");
        }
        const bool up = card->visible.get();
        const bool faceShown = view->skin() && view->skin()->parent() == view && view->skinVis();
        if (!view->useSmall() && faceShown != up) {
            return cardName + (up ? "face up but shows its back" : "face down but shows its face");
        }
        const bool shown = screenIndex != 0 || i < 4;
        if (view->visible() != shown) {
            return cardName + (shown ? "hidden" : "shown beyond the stock's four");
        }
        if (screenIndex >= 6) {
            if (view->x() != 0 || view->y() != expectedY) {
                std::ostringstream where;
                where << "at (" << view->x() << ", " << view->y() << ") for (0, " << expectedY
                      << ")";
                return cardName + where.str();
            }
            expectedY += up ? 26.0f : 19.0f;
        }
    }
    return {};
}

}  // namespace test_support
