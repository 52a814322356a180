/*
 * Takes a tournament from the lobby's choice to a seated bracket. execute checks the size and
 * sends the request; the reply closes the lobby and starts loading opponents, which repeats until
 * enough have arrived or the attempts run out. draw then builds the TournamentVO, stores it in the
 * model and raises EVALUATE_TOURNAMENT, where the first step is made. perSide_ and attempts_ carry
 * the state between these callbacks, so one command object serves one start.
 */
#include "online/tournament/StartTournamentCommand.h"

#include <any>
#include <charconv>
#include <memory>
#include <optional>

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "online/server/GameTypes.h"
#include "online/server/ServerCommands.h"
#include "online/tournament/Bracket.h"
#include "platform/debug/Log.h"

namespace online::tournament {

using frame::core::events::WorldEvent;

namespace {

// Accepts the choice as a plain int or as a JSON integer; any other type, or a number other than 4
// and 8, gives nullopt.
std::optional<std::int32_t> perSideOf(const platform::mvc::Event& event) {
    std::optional<std::int64_t> n;
    if (const auto* value = event.dataAs<int>()) {
        n = *value;
    } else if (const auto* json = event.dataAs<nlohmann::json>();
               json != nullptr && json->is_number_integer()) {
        n = json->get<std::int64_t>();
    }
    // Compared in 64 bits before narrowing: 4294967300 cut to 32 bits would pass as 4.
    if (n && (*n == 4 || *n == 8)) {
        return static_cast<std::int32_t>(*n);
    }
    return std::nullopt;
}

std::int32_t saloonNumber(const frame::models::GameModel& model) {
    const auto saloon = model.currentSaloon.get();
    std::int32_t number = 1;
    if (saloon && saloon->id.get().size() > 1) {
        const std::string& id = saloon->id.get();
        // Skips the first character, so "s3" gives 3. When no number can be read, from_chars
        // leaves the default of 1. A larger number, such as 12 from "s12", is clamped to 5 in
        // Bracket::medalSaloons.
        std::from_chars(id.data() + 1, id.data() + id.size(), number);
    }
    return number;
}

}  // namespace

std::string StartTournamentCommand::command() const {
    return server::ServerCommands::START_GAME;
}

nlohmann::json StartTournamentCommand::getParams(platform::mvc::Event&) {
    return {{"gameType", server::GameTypes::TOURNAMENT}, {"quantity", perSide_}};
}

void StartTournamentCommand::execute(platform::mvc::Event& event) {
    const std::optional<std::int32_t> n = perSideOf(event);
    if (!n) {
        platform::debug::Log::warn("tournament",
                                   "a tournament start without 4 or 8 players a side");
        return;
    }
    // Must be set before the base class runs, since getParams reads it for the request.
    perSide_ = *n;
    AbstractServerCommand::execute(event);
}

void StartTournamentCommand::handleResult(const nlohmann::json&) {
    if (gameModel == nullptr) {
        return;
    }
    relay::Panels::remove(dispatcher, {"SaloonsPanel"}, nullptr);
    // Set while the tournament is prepared; onOpponentsLoaded takes it back if loading is given
    // up.
    gameModel->ignoreXPUpdates = true;
    loadOpponents();
}

void StartTournamentCommand::loadOpponents() {
    // Counted before the dispatch, so the callback sees the current attempt even if it runs at
    // once.
    ++attempts_;
    auto self = std::static_pointer_cast<StartTournamentCommand>(shared_from_this());
    // Asks for 8 or 16 users, one more than the 7 or 15 needed beside the player. The captured
    // self keeps the command alive until the answer.
    dispatch(WorldEvent(WorldEvent::LOAD_OPPONENTS, nlohmann::json{{"size", 2 * perSide_}},
                        [self] { self->onOpponentsLoaded(); }));
}

void StartTournamentCommand::onOpponentsLoaded() {
    const auto needed = static_cast<std::size_t>(2 * perSide_ - 1);
    std::size_t loaded = 0;
    // Null entries do not count, and draw filters them out in the same way, so its pool holds at
    // least the number needed.
    for (const auto& user : gameModel->opponents.get()) {
        if (user) {
            ++loaded;
        }
    }
    if (loaded >= needed) {
        draw();
        return;
    }
    // The server keeps sending too few users: the lobby is closed already,
    // so the player is told instead of waiting on an endless loop.
    if (attempts_ >= MAX_LOAD_ATTEMPTS) {
        platform::debug::Log::warn("tournament", "too few entrants after repeated loading");
        gameModel->ignoreXPUpdates = false;
        relay::Panels::add(dispatcher,
                           relay::Panels::alert(nlohmann::json{{"key", "err_title"}},
                                                nlohmann::json{{"key", "err_server"}}, "ok"));
        return;
    }
    // Reached after a short load with attempts left; the twentieth short load ends in the alert
    // above.
    loadOpponents();
}

void StartTournamentCommand::draw() {
    frame::models::GameModel& model = *gameModel;
    if (!model.player.get()) {
        platform::debug::Log::error("tournament", "no player to seat in the bracket");
        return;
    }
    std::vector<frame::vos::UserPtr> pool;
    for (const auto& user : model.opponents.get()) {
        if (user) {
            pool.push_back(user);
        }
    }
    const std::int32_t k = saloonNumber(model);
    // Medals go to the whole pool before the draw, so users who are not drawn carry them too.
    for (const auto& user : pool) {
        user->saloons = Bracket::medalSaloons(k);
    }
    std::vector<frame::vos::UserPtr> entrants =
        Bracket::drawEntrants(pool, static_cast<std::size_t>(2 * perSide_ - 1));
    // drawEntrants has removed the drawn users, so only the rest return to the model: 8 loaded
    // less 7 drawn leaves 1.
    model.opponents = pool;
    auto tournament = std::make_shared<frame::vos::TournamentVO>();
    // 7 or 15 entrants plus the player make 8 or 16, a power of two, so every later step halves
    // evenly down to one winner.
    tournament->players = Bracket::seat(std::move(entrants), model.player.get());
    // Has to be in the model before the event, because the evaluation reads it from there.
    model.tournament = tournament;
    dispatch(WorldEvent(WorldEvent::EVALUATE_TOURNAMENT));
}

}  // namespace online::tournament
