/*
 * Turns a game id, given as text or as JSON, into a start request, and passes the answer's data to
 * DirectGameStart with the same starter_ that supplied the stake for the coin test. The checks
 * come before game_ is set, so a refused event leaves it unchanged.
 */
#include "online/challenge/StartDirectGameCommand.h"

#include "frame/models/GameModel.h"
#include "online/challenge/ChallengePanels.h"
#include "online/challenge/DirectGameStart.h"
#include "online/server/GameTypes.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace online::challenge {

void StartDirectGameCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    starter_.inject(injector);
}

void StartDirectGameCommand::execute(platform::mvc::Event& event) {
    // handleResult reads gameModel without a null test and relies on this one.
    if (gameModel == nullptr || !gameModel->player.get()) {
        return;
    }
    std::optional<std::string> game;
    if (const auto* text = event.dataAs<std::string>()) {
        game = *text;
    } else if (const auto* json = event.dataAs<nlohmann::json>()) {
        game = platform::codec::Convert::toText(*json);
    }
    // The size counts bytes: an id of 128 passes, one of 129 is refused.
    if (!game || game->empty() || game->size() > MAX_GAME_ID) {
        platform::debug::Log::warn("challenge", "a direct game without a usable game id; not sent");
        return;
    }
    // An exact match is enough: a stake of 100 passes with 100 coins and raises the panel with 99.
    if (starter_.stake() > gameModel->player.get()->coins.get()) {
        ChallengePanels::noCoins(dispatcher, nullptr);
        return;
    }
    game_ = *game;
    AbstractServerCommand::execute(event);
}

nlohmann::json StartDirectGameCommand::getParams(platform::mvc::Event&) {
    return {{"game", game_}, {"gameType", online::server::GameTypes::DIRECT}};
}

void StartDirectGameCommand::handleResult(const nlohmann::json& reply) {
    DirectGameStart::start(starter_, gameModel->currentSaloon.get(),
                           platform::codec::Convert::member(reply, "data"),
                           ChallengePanels::directGamePanels());
}

}  // namespace online::challenge
