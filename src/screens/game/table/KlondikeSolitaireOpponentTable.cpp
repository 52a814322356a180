/*
 * Sets up the opponent's side of the game as four small foundations bound to the opponent's table
 * model. initialize() replaces the base class's setup completely but uses its helpers for placing,
 * binding and listening, so score changes and the queue of pop-up points work as on the player's
 * table.
 */
#include "screens/game/table/KlondikeSolitaireOpponentTable.h"

#include <stdexcept>

#include "frame/models/GameModel.h"

namespace screens::game::table {

KlondikeSolitaireOpponentTable::KlondikeSolitaireOpponentTable(decks::TableServices services,
                                                               platform::gpu::Container& host)
    : KlondikeSolitaireTable(services, host, false, false) {
    setName(std::string(className()));
}

void KlondikeSolitaireOpponentTable::initialize() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    auto& model = gameModel();
    tableModel_ = model.opponentTableModel.get();
    if (!tableModel_) {
        throw std::logic_error(
            "KlondikeSolitaireOpponentTable: the game model has no opponent table");
    }
    setBinding<std::int32_t>(model.opponentScore,
                             [this](const std::int32_t& score) { setScore(score); });
    for (int i = 1; i <= 4; ++i) {
        auto foundation = decks::DeckView::make<decks::DeckView>(context_, "s1", 0.0f, 0.0f,
                                                                 decks::CardSize::Small);
        // Listens before the deck is bound, so a change raised by the binding itself is not
        // missed.
        listenToFoundation(foundation);
        // Each step is 46 + 7 = 53, which puts the foundations at x 527, 580, 633 and 686.
        addDeck(foundation, FIRST_X + (SM_WIDTH + SM_GAP) * static_cast<float>(i - 1), ROW_Y);
        bindDeck(foundation, "foundation" + std::to_string(i));
        decks_.push_back(foundation);
    }
}

void KlondikeSolitaireOpponentTable::showPoints() {
    // The amount is the opponent's own delta, and the offset is fitted to the small cards.
    showPointsWith(gameModel().opponentPointsDelta.get(), {7, 40});
}

}  // namespace screens::game::table
