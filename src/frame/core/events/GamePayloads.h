// The data records of the engine's events and of the world events the engine
// raises about the table. Cards and decks are shared objects, so these travel
// as C++ records in the event's data rather than as JSON. The card library
// sits above the events, so its classes are only declared here; whoever reads
// a record includes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine::table {
class CardVO;
class AbstractDeck;
}  // namespace engine::table

namespace frame::core::events {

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
    std::shared_ptr<engine::table::CardVO> card;
    std::shared_ptr<engine::table::AbstractDeck> deck;
};

// WorldEvent::UPDATE_POINTS: a card reached a foundation.
struct UpdatePointsData {
    std::shared_ptr<engine::table::CardVO> card;
    bool player = true;
    // The opponent's whole score and the points its device counted.
    std::optional<double> score;
    std::optional<double> scoreAdded;
};

// WorldEvent::SEND_MOVE: [source, target, cards, joker].
struct SendMoveData {
    std::shared_ptr<engine::table::AbstractDeck> source;
    std::shared_ptr<engine::table::AbstractDeck> target;
    std::vector<std::shared_ptr<engine::table::CardVO>> cards;
    bool joker = false;
};

// WorldEvent::TURN_CARDS: [cards, face up, joker].
struct TurnCardsData {
    std::vector<std::shared_ptr<engine::table::CardVO>> cards;
    bool value = true;
    bool joker = false;
};

}  // namespace frame::core::events
