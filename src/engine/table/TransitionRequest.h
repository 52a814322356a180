// A request to the game screen to animate a move of one table. The engine
// assigns a new request to TableModel::automaticTransition (moves, flips,
// stock draws, joker) or hintTransition (hints); the screen animates cards
// from deck1 to deck2 and then calls complete(), whose callback applies the
// change. Until then the decks hold the state before the move.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/table/AbstractDeck.h"
#include "engine/table/CardVO.h"

namespace engine::table {

struct TransitionRequest;
using TransitionRequestPtr = std::shared_ptr<TransitionRequest>;

struct TransitionRequest {
    // Animation kinds the game screen plays; an empty type is a plain move.
    static constexpr const char* FLIP = "flip";
    static constexpr const char* HINT = "hint";
    static constexpr const char* JOKER = "joker";
    static constexpr const char* HIDDEN_FLIP = "hiddenFlip";
    static constexpr const char* HIDDEN_2_FLIP = "hidden3flip";

    static TransitionRequestPtr create(DeckPtr deck1, DeckPtr deck2, CardList cards,
                                       std::string type = {}, std::function<void()> callback = {}) {
        auto request = std::make_shared<TransitionRequest>();
        request->deck1 = std::move(deck1);
        request->deck2 = std::move(deck2);
        request->cards = std::move(cards);
        request->type = std::move(type);
        request->callback = std::move(callback);
        return request;
    }

    // Runs the callback the first time only, so a screen that reports the end
    // twice cannot apply a move twice.
    void complete() {
        if (completed) {
            return;
        }
        completed = true;
        if (callback) {
            auto run = callback;
            run();
        }
    }

    DeckPtr deck1;
    // The target; for a flip the same deck as deck1.
    DeckPtr deck2;
    // The travelling cards, bottom first (a stock draw: top first).
    CardList cards;
    std::string type;
    std::function<void()> callback;
    bool completed = false;
};

}  // namespace engine::table
