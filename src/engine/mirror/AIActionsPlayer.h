// The opponent table mirror: applies a human opponent's relayed move, turn
// and undo records to GameModel::opponentTableModel and reports every card
// placed on a foundation to the points command with the score the opponent
// sent. Records come from another device, so each is checked in full before
// anything changes; a bad one is logged and dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/table/TableModel.h"
#include "frame/models/GameModel.h"
#include "platform/mvc/EventDispatcher.h"

namespace engine::mirror {

class AIActionsPlayer {
public:
    // Longest card list text accepted: 52 cards of "14,3," each.
    static constexpr std::size_t MAX_CARDS_TEXT = 52 * 5;
    // Longest undo record text accepted.
    static constexpr std::size_t MAX_UNDO_TEXT = 4096;

    AIActionsPlayer(frame::models::GameModel& gameModel, table::TableModelPtr table,
                    platform::mvc::EventDispatcher& dispatcher);

    // One MoveRecord {from, to, cards, won, joker, score, scoreAdded}.
    // Returns false when the record was dropped.
    bool moveCards(const nlohmann::json& record);
    // One turn record {cards, value}.
    bool turnCards(const nlohmann::json& record);
    // The undo record as JSON text {score, playerFoundation}; without text
    // the score falls back to the last one kept by preserveUndo.
    bool undo(std::optional<std::string_view> text);
    void preserveUndo();

    // The card objects of a card list text, or nullopt when any pair is
    // malformed, out of range or unknown.
    std::optional<table::CardList> lookUp(std::string_view text) const;

    std::size_t undoSteps() const { return undoSteps_.size(); }

private:
    table::TableModelPtr table_;
    table::TableModelPtr currentTable_;
    frame::models::GameModel& gameModel_;
    platform::mvc::EventDispatcher& dispatcher_;
    std::unordered_map<std::string, table::CardPtr> cardMap_;
    std::vector<table::TableModelPtr> undoSteps_;
    std::vector<std::int32_t> scoreSteps_;
};

}  // namespace engine::mirror
