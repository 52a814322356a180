// The magic joker button: chooses a card of the player's table that a
// foundation takes now (else a face-down column card to turn up), plays it
// through the engine's joker move at once and charges the tickets with
// "purchaseJoker"; the answer's player record carries the new balance. The
// tutorial's joker is free and sends nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/table/AbstractDeck.h"
#include "engine/table/CardVO.h"
#include "engine/table/TableModel.h"
#include "frame/core/commands/AbstractServerCommand.h"

namespace online::joker {

struct JokerChoice {
    engine::table::CardPtr card;
    engine::table::DeckPtr deck;
};

class UseMagicJokerCommand : public frame::core::commands::AbstractServerCommand {
public:
    // Set from the sending of "purchaseJoker" until its "ok" answer; the
    // joker button stays off while it is set. Re-login and reconnection clear it.
    static bool IS_JOKER_PAYING;

    // Reason codes of the ticket statistics.
    static constexpr std::int32_t REASON_TOURNAMENT = 2;
    static constexpr std::int32_t REASON_PVP = 5;

    // Draws a whole number from lo to hi, both included.
    using RandomInt = std::function<int(int lo, int hi)>;
    // The card the joker plays, or nullopt when no card can go to a
    // foundation and no column holds a face-down card. Every card found
    // playable gets wasOpen set to whether it was face up.
    static std::optional<JokerChoice> chooseCard(const engine::table::TableModel& table,
                                                 const RandomInt& random);

    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override;
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    void alert(const std::string& titleKey, const std::string& bodyKey);
    void play(const JokerChoice& choice);
    bool timeRequest_ = false;
};

}  // namespace online::joker
