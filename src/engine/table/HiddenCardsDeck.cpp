/*
 * Copies a stock by building a new deck from cloned cards.
 */
#include "engine/table/HiddenCardsDeck.h"

namespace engine::table {

HiddenCardsDeckPtr HiddenCardsDeck::copy() const {
    return create(cloneCards());
}

}  // namespace engine::table
