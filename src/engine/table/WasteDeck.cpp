/*
 * Copies a waste by building a new deck from cloned cards.
 */
#include "engine/table/WasteDeck.h"

namespace engine::table {

WasteDeckPtr WasteDeck::copy() const {
    return create(cloneCards());
}

}  // namespace engine::table
