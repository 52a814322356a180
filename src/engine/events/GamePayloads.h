// The data records of the engine's events and of the world events the engine
// raises about the table. Cards and decks are shared objects, so these travel
// as C++ records in the event's data rather than as JSON.
#pragma once

#include <functional>
#include <optional>

#include "engine/table/AbstractDeck.h"
#include "engine/table/CardVO.h"

namespace engine::events {

// GameEvent::RESET
struct ResetGameData {
    std::uint32_t sequence = 0;
    bool noSend = false;
    bool destroy = false;
};

// GameEvent::AUTO_PLAY: called once at the end with whether the table changed.
struct AutoPlayData {
    std::function<void(bool changed)> callback;
};

// GameEvent::MAGIC_JOKER_BOOSTER
struct MagicJokerData {
    table::CardPtr card;
    table::DeckPtr deck;
};

// WorldEvent::UPDATE_POINTS: a card reached a foundation.
struct UpdatePointsData {
    table::CardPtr card;
    bool player = true;
    // The opponent's whole score and the points its device counted.
    std::optional<double> score;
    std::optional<double> scoreAdded;
};

// WorldEvent::SEND_MOVE: [source, target, cards, joker].
struct SendMoveData {
    table::DeckPtr source;
    table::DeckPtr target;
    table::CardList cards;
    bool joker = false;
};

// WorldEvent::TURN_CARDS: [cards, face up, joker].
struct TurnCardsData {
    table::CardList cards;
    bool value = true;
    bool joker = false;
};

}  // namespace engine::events
