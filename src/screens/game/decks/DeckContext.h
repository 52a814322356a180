// What the deck views of one table share: the services, the table's owner
// token (every tween and delayed call of the table belongs to it, so the
// table's teardown cancels them all) and the table's stack snapshots.
#pragma once

#include <memory>

#include "platform/tween/Owner.h"
#include "screens/game/decks/StackSnapshots.h"
#include "screens/game/decks/TableServices.h"

namespace screens::game::decks {

struct DeckContext {
    explicit DeckContext(TableServices services) : services(services) { services.check(); }

    TableServices services;
    platform::tween::Owner owner;
    StackSnapshots snapshots;
};

using DeckContextPtr = std::shared_ptr<DeckContext>;

}  // namespace screens::game::decks
