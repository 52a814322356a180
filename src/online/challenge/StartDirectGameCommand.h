// START_DIRECT_GAME: starts a direct game by its game id in the current
// saloon ("startGame" {game, gameType "direct"}), after the coin test, and
// plays it against the human of the answer's match record.
#pragma once

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/match/MatchStarter.h"

namespace online::challenge {

class StartDirectGameCommand : public frame::core::commands::AbstractServerCommand {
public:
    static constexpr std::size_t MAX_GAME_ID = 128;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

protected:
    std::string command() const override { return "startGame"; }
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    online::match::MatchStarter starter_;
    std::string game_;
};

}  // namespace online::challenge
