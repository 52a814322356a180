// The values with which the game model's per-round fields start a new game:
// the reset builds one and the model writes it in one place
// (GameModel::startRound), so no field is reset twice or forgotten.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/table/TableModel.h"
#include "frame/vos/ChatMessageVO.h"

namespace frame::models {

struct RoundState {
    // Seconds without a move after which the game screen asks for a hint.
    static constexpr std::int32_t HINT_TIME = 15;

    // What a match carries from one game to the next.
    struct MatchResult {
        bool direct = false;
        bool opponentWon = false;
        std::int32_t playerScore = 0;
        std::int32_t opponentScore = 0;
    };

    std::uint32_t seed = 0;
    engine::table::TableModelPtr playerTable;

    bool gameFinished = false;
    std::int32_t countdown = 0;
    bool jokerRequestUsed = false;
    bool isVirtual = false;
    // The next undo snapshot is the deal's.
    bool isNewGame = true;
    std::int32_t hintCountdown = HINT_TIME;
    std::int32_t jokersUsed = 0;
    bool undoEnabled = false;
    vos::ChatMessagePtr chatMessage;
    bool victory = false;
    bool lose = false;
    bool magicJokerActive = false;
    bool magicJokerInProgress = false;
    // Empty keeps the model's value: a game thrown away stays cancelled.
    std::optional<bool> gameCancelled = false;
    // Empty keeps the model's values: a game thrown away keeps its scores.
    std::optional<MatchResult> match = MatchResult{};
    std::int32_t currentMove = 0;
    bool noMoreMoves = false;
    bool gameControlsEnabled = true;
    // A bonus game sets it again after its reset.
    bool bonusGameInProgress = false;
    bool opponentCountdown = false;
};

}  // namespace frame::models
