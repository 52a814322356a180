/*
 * Takes a head-to-head start from the coin check to the opened game. execute turns away a player
 * who cannot cover the stake, or else sends the request while watching for a cancel. handleResult
 * first decides whether the answer is usable, and only then takes the stake and prepares the
 * model. A human game starts from the parsed record at once, while a bot game first loads
 * opponents to borrow an identity from. The failures handled here end in reportFailure, so the
 * asking screen can stop waiting.
 */
#include "online/match/StartPVPCommand.h"

#include <algorithm>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "online/server/GameTypes.h"
#include "services/stats/StatCalls.h"

namespace online::match {

using frame::core::events::WorldEvent;

void StartPVPCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    starter_.inject(injector);
}

void StartPVPCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr || !gameModel->player.get()) {
        return;
    }
    // Coins equal to the stake are enough: with a stake of 100, 100 coins pass and 99 do not.
    // Without a saloon the stake is 0. This is only a check; the stake is taken in handleResult.
    if (starter_.stake() > gameModel->player.get()->coins.get()) {
        platform::mvc::EventDispatcher* core = dispatcher;
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", "AlertPanel"},
                              {"title", {{"key", "no_coins_title"}}},
                              {"message", {{"key", "no_coins_body"}}},
                              {"buttons", {"buy_now"}},
                              {"design", "alert_outOfCoins"}};
        // Captures the dispatcher pointer rather than this, because the panel's button may be
        // pressed after the command is gone.
        request.buttonCallback = [core] {
            online::relay::Panels::add(core, {{"panel", "PurchaseCoinsPanel"}});
        };
        online::data::addPanel(dispatcher, std::move(request));
        reportFailure();
        return;
    }
    if (dispatcher != nullptr) {
        // The command owns the subscription, so a strong reference in the handler would form a
        // cycle. The locked pointer keeps the command alive while it cancels itself.
        std::weak_ptr<platform::mvc::Command> weak = weak_from_this();
        cancelWatch_ =
            dispatcher->listen(WorldEvent::CANCEL_GAME, [this, weak](platform::mvc::Event&) {
                if (auto self = weak.lock()) {
                    cancelWatch_.reset();
                    cancel();
                }
            });
    }
    AbstractServerCommand::execute(event);
}

nlohmann::json StartPVPCommand::getParams(platform::mvc::Event&) {
    return {{"gameType", online::server::GameTypes::PvP}};
}

void StartPVPCommand::handleError(const nlohmann::json& reply) {
    // The search is over, so a later CANCEL_GAME must no longer reach this command; handleResult
    // does the same.
    cancelWatch_.reset();
    AbstractServerCommand::handleError(reply);
    reportFailure();
}

void StartPVPCommand::reportFailure() {
    dispatch(WorldEvent(WorldEvent::START_PVP_FAILED));
}

void StartPVPCommand::handleResult(const nlohmann::json& reply) {
    cancelWatch_.reset();
    const nlohmann::json data = reply.value("data", nlohmann::json());
    // The exact text "ok" means a bot game. Any other answer has to parse as a match record, or
    // the start is refused.
    const bool isVirtual = data.is_string() && data.get_ref<const std::string&>() == "ok";
    std::optional<MatchRecord> record;
    if (!isVirtual) {
        // Read in full before anything is paid, so a bad record changes nothing.
        record = data.is_string() ? MatchRecord::parse(data.get_ref<const std::string&>())
                                  : std::nullopt;
        if (!record) {
            online::relay::Panels::add(
                dispatcher, online::relay::Panels::alert({{"key", "err_title"}},
                                                         "The match could not be started.", "ok"));
            reportFailure();
            return;
        }
    }
    frame::models::GameModel& model = *gameModel;
    model.round = starter_.drawRound();
    model.lastGameSaloonId = starter_.currentSaloonId();
    starter_.recordStake();
    starter_.takeStake();
    // This runs before the two kinds of game part, so the saloon's bot is reset to its default and
    // boosted for a human match too.
    if (const auto& saloon = model.currentSaloon.get()) {
        saloon->currentBot = saloon->defaultBot.get();
        if (const auto& bot = saloon->currentBot.get()) {
            bot->boostBot(model.launchParams.get().get(), model.randomInt());
        }
    }
    services::stats::StatCalls::reset();
    if (isVirtual) {
        starter_.recordAttempt(false);
        startVirtual();
        return;
    }
    model.pvp = true;
    starter_.applyRecord(*record);
    starter_.recordAttempt(true);
    starter_.trackStart(record->seed);
    starter_.startHuman(record->seed, {"Leaderboard", "ChallengeTypePanel", "SaloonsPanel",
                                       "PvPResultPanel", "PvPLosePanel"});
}

void StartPVPCommand::startVirtual() {
    // The continuation works on its own copy of the starter and does not touch this, so it can run
    // after the command has ended. The copy's pointers are not owned, so the objects behind them
    // must still exist by then.
    MatchStarter starter = starter_;
    auto loaded = [starter] {
        frame::models::GameModel& model = *starter.model;
        model.pvp = true;
        const std::string saloonId = starter.currentSaloonId();
        std::vector<frame::vos::UserPtr> candidates;
        for (const auto& user : model.opponents.get()) {
            const auto& saloons = user->saloons.get();
            // Only players who have the current saloon in their list can lend an identity.
            if (std::find(saloons.begin(), saloons.end(), saloonId) != saloons.end()) {
                candidates.push_back(user);
            }
        }
        const std::uint32_t seed = starter.drawVirtualSeed();
        starter.trackStart(seed);
        if (!candidates.empty()) {
            // draw(n) gives 0 to n - 1, a valid index: three candidates give 0, 1 or 2. The list
            // must not be empty here, as no index would fit.
            const auto& user = candidates[starter.draw(static_cast<double>(candidates.size()))];
            model.opponentName = user->username.get();
            model.opponentPhoto = user->photo.get();
            model.opponentFlag = user->flag();
            model.opponentSaloons = user->saloons.get();
        } else {
            // No identity came back: the bot plays as an anonymous opponent.
            model.opponentName = std::string("Guest");
            model.opponentPhoto = std::string(MatchStarter::ANONYMOUS_PHOTO);
            model.opponentFlag = model.player.get() ? model.player.get()->flag() : std::string();
            model.opponentSaloons = std::vector<std::string>{saloonId};
        }
        starter.startVirtual(
            seed, {"ChallengeTypePanel", "PvPLosePanel", "PvPResultPanel", "SaloonsPanel"});
    };
    // The bot game is started by the continuation, not by this method; handleResult returns with
    // the stake already taken.
    dispatch(WorldEvent(WorldEvent::LOAD_OPPONENTS, nlohmann::json{{"size", OPPONENTS_SIZE}},
                        std::move(loaded)));
}

}  // namespace online::match
