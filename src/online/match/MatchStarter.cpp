/*
 * Holds the steps that the ways of starting a match share: stake, statistics, opponent data and
 * the opening of the game screen. inject must run first, since most methods use the model without
 * a check. A game against a person goes through startHuman, which follows the opponent with a
 * watcher; startVirtual sets up a game without one. Both reset the table with the given seed and
 * give the opponent a copy of it.
 */
#include "online/match/MatchStarter.h"

#include <cmath>

#include "frame/core/commands/ServerTransport.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/OpponentWatcher.h"
#include "online/relay/Panels.h"
#include "platform/debug/Log.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"

namespace online::match {

using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;

void MatchStarter::inject(const platform::mvc::Injector& injector) {
    model = injector.get<frame::models::GameModel>();
    core = injector.get<platform::mvc::EventDispatcher>();
    server = injector.get<frame::core::commands::ServerTransport>();
    delayedCalls = injector.get<engine::support::DelayedCalls>();
    randomSource = injector.get<frame::core::utils::RandomSource>();
    ports.inject(injector);
}

frame::core::utils::RandomSource& MatchStarter::random() const {
    return randomSource != nullptr ? *randomSource : frame::core::utils::RandomSource::general();
}

// Gives a whole number from 0 to n - 1: for n = 3 and a random value of 0.5, floor(1.5) is 1. The
// upper bound holds even if the source returns exactly 1, and n = 0 gives 0.
std::uint32_t MatchStarter::draw(double n) const {
    const double value = std::floor(n * random().next());
    return value <= 0 ? 0u : static_cast<std::uint32_t>(std::min(value, n - 1));
}

void MatchStarter::dispatch(platform::mvc::Event&& event) const {
    if (core != nullptr) {
        core->dispatchEvent(event);
    }
}

std::int32_t MatchStarter::stake() const {
    const auto& saloon = model->currentSaloon.get();
    return saloon ? saloon->versusNoCooldownCoinsCost.get() : 0;
}

// Changes the local coin count only and sends nothing itself; without a player it does nothing.
void MatchStarter::takeStake() const {
    if (const auto& player = model->player.get()) {
        player->coins = player->coins.get() - stake();
    }
}

std::string MatchStarter::currentSaloonId() const {
    const auto& saloon = model->currentSaloon.get();
    return saloon ? saloon->id.get() : std::string();
}

// Must run before recordAttempt, which reads the saloon id back from the shared StatsVars and
// would otherwise report an older one.
void MatchStarter::recordStake() const {
    services::stats::StatsVars& vars = services::stats::StatsVars::instance();
    vars.total_pot = stake();
    vars.saloon_id = currentSaloonId();
}

void MatchStarter::recordAttempt(bool opponent) const {
    services::stats::StatsVars& vars = services::stats::StatsVars::instance();
    vars.opponent = opponent;
    services::stats::Stats::pvpRoundStart(vars.saloon_id, vars.pvp_ticket_paid, opponent);
}

// The record's seed is not stored in the model; it has to be passed on to startHuman separately.
void MatchStarter::applyRecord(const MatchRecord& record) const {
    model->opponentName = record.opponentName;
    model->roomId = record.roomId;
    model->opponentId = record.opponentId;
    model->opponentFlag = record.opponentFlag;
    model->opponentFbId = record.opponentFbId;
    model->opponentPhoto = ports.pictureOf(record.opponentFbId);
    model->opponentSaloons = record.opponentSaloons;
}

void MatchStarter::trackStart(std::uint32_t seed) const {
    dispatch(WorldEvent(WorldEvent::TRACK_GAME_START, seed));
}

void MatchStarter::openGame(std::vector<std::string> panels, const char* screen) const {
    // The event that opens the screen is handed to the panel removal instead of being dispatched
    // here, which ties the new screen to the closing of the old panels.
    online::relay::Panels::remove(core, std::move(panels),
                                  online::relay::Panels::addEvent({{"panel", screen}}));
}

void MatchStarter::startHuman(std::uint32_t seed, std::vector<std::string> panels) const {
    // The callback works on a copy of the starter, so it does not need this object to live until
    // the reset is done. The pointers in the copy are not owned and must still be valid then.
    MatchStarter self = *this;
    auto started = [self, panels = std::move(panels)] {
        frame::models::GameModel& model = *self.model;
        const auto& table = model.playerTableModel.get();
        if (!table || self.server == nullptr || self.core == nullptr) {
            platform::debug::Log::error("match", "cannot follow the opponent: no table or server");
            return;
        }
        // Cloned inside the reset's callback, so that the opponent's table starts from the new
        // deal and not from the previous game.
        auto opponentTable = table->clone();
        model.opponentTableModel = opponentTable;
        model.opponentWatcher = online::relay::OpponentWatcher::create(
            model, opponentTable, self.server->serverEvents(), *self.core,
            {self.delayedCalls, self.ports.screen, self.ports.timers});
        self.openGame(panels);
    };
    dispatch(GameEvent(GameEvent::RESET, frame::core::events::ResetGameData{seed, false, false},
                       std::move(started)));
}

// The order matters: the reset deals the cards, the undo and end-of-game events then work on that
// deal, and the opponent's table is cloned last. Without a player table the clone is skipped, but
// the screen still opens.
void MatchStarter::startVirtual(std::uint32_t seed, std::vector<std::string> panels) const {
    dispatch(GameEvent(GameEvent::RESET, frame::core::events::ResetGameData{seed, true, false}));
    dispatch(GameEvent(GameEvent::PRESERVE_UNDO));
    dispatch(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    dispatch(GameEvent(GameEvent::CHECK_FOR_LOSE));
    model->isVirtual = true;
    if (const auto& table = model->playerTableModel.get()) {
        model->opponentTableModel = table->clone();
    }
    openGame(std::move(panels));
}

}  // namespace online::match
