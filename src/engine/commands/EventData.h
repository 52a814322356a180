// Reading the shapes in which callers hand the engine's events their data:
// the engine's own records, or a JSON object for the records that other
// modules build from messages.
#pragma once

#include <any>
#include <optional>

#include "engine/table/AbstractDeck.h"
#include "frame/core/events/GamePayloads.h"

namespace engine::commands {

class EventData {
public:
    // A deck handed as any of the deck pointer types.
    static table::DeckPtr deck(const std::any& data);
    // {sequence, noSend, destroy} as ResetGameData or JSON; an empty data
    // counts as seed 0.
    static frame::core::events::ResetGameData reset(const std::any& data);
    // True when the data is the boolean true (or JSON true).
    static bool isTrue(const std::any& data);
};

}  // namespace engine::commands
