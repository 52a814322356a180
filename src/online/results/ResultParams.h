// What both result requests send and apply: the score with the completion
// bonus (added to the model's score once every foundation holds 13 cards),
// the opponent's score (-1 in a tournament), and the applying of the
// answer's player record.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/mvc/EventDispatcher.h"

namespace frame::models {
class GameModel;
}

namespace online::results {

class ResultParams {
public:
    ResultParams() = delete;
    static bool solitaireComplete(const frame::models::GameModel& model);
    // Adds the completion bonus when due, sets -1 as the opponent's score in
    // a tournament; returns {score, opponentScore}.
    static nlohmann::json build(frame::models::GameModel& model);
    // UPDATE_USER_DATA and UPDATE_SALOONS with the record, when it is one.
    static void applyRecord(platform::mvc::EventDispatcher* core, const nlohmann::json& reply);
};

}  // namespace online::results
