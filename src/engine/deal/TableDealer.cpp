#include "engine/deal/TableDealer.h"

#include "engine/deal/CardsArrayGenerator.h"
#include "engine/deal/Rndm.h"

namespace engine::deal {

Deal TableDealer::deal(std::uint32_t seed, bool tutorial) {
    table::CardList list = CardsArrayGenerator::generate52CardsSequence(true, seed);
    if (tutorial) {
        Rndm::instance().setSeed(TUTORIAL_SEED);
    }
    // A new table starts with an empty waste and empty foundations of the
    // dealt suits.
    Deal result{table::TableModel::create(), list};
    table::TableModel& table = *result.table;
    for (std::size_t k = 1; k <= table::TableModel::COLUMN_COUNT; ++k) {
        table::CardList column;
        for (std::size_t taken = 0; taken < k; ++taken) {
            column.push_back(std::move(list.back()));
            list.pop_back();
        }
        if (tutorial && k > 2) {
            column = CardsArrayGenerator::shuffle(column);
        }
        column.back()->visible.set(true);
        // The new table's own empty decks take the cards: nothing listens
        // to them yet, and a deck made anew would cost the deal its time.
        table.column(k - 1).get()->cards.assign(std::move(column));
    }
    if (tutorial) {
        list = CardsArrayGenerator::shuffle(list);
    }
    table.hiddenCardsDeck.get()->cards.assign(std::move(list));
    return result;
}

}  // namespace engine::deal
