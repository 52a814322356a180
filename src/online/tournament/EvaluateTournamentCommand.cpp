/*
 * Moves the tournament one step forward and tells the rest of the game what came of it. The first
 * run copies the seated players in as step one; each later run lets Bracket::advance reduce the
 * last step by the result flags in the GameModel. The new step then decides the next opponent, the
 * event raised and the panel shown. StatsVars is filled partly before and partly after those
 * events, and that order matters to the code that reads it.
 */
#include "online/tournament/EvaluateTournamentCommand.h"

#include <charconv>
#include <limits>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/data/DataPorts.h"
#include "online/tournament/Bracket.h"
#include "platform/debug/Log.h"
#include "services/stats/StatCalls.h"
#include "services/stats/StatsVars.h"

namespace online::tournament {

using frame::core::events::WorldEvent;

namespace {

// The whole text must be a number within 32 bits: "42" gives 42, while "", "42a" and "3000000000"
// give 0.
std::int32_t toInt32(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

void EvaluateTournamentCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    const frame::vos::TournamentPtr tournament = model.tournament.get();
    if (!tournament || tournament->players.empty()) {
        platform::debug::Log::warn("tournament", "an evaluation without a tournament");
        return;
    }
    const frame::vos::UserPtr player = model.player.get();
    model.victoryReported = false;
    // No steps yet means that the draw has just been made and no game has been played, so the
    // result flags are not read.
    const bool first = tournament->steps.empty();
    if (first) {
        tournament->steps.push_back(tournament->players);
    } else if (tournament->steps.back().size() > 1) {
        tournament->steps.push_back(Bracket::advance(tournament->steps.back(), player,
                                                     model.victory.get(), model.lose.get()));
    } else {
        platform::debug::Log::warn("tournament", "an evaluation of a decided tournament");
        return;
    }
    // A copy: the events raised below may reach code that changes the bracket.
    const std::vector<frame::vos::UserPtr> step = tournament->steps.back();
    auto& vars = services::stats::StatsVars::instance();
    // Set before the events below: WinRoundCommand takes 1 off this count to get the round just
    // won.
    vars.round_number = static_cast<std::int32_t>(tournament->steps.size());

    // A single user left has no opponent. Only the name and photo are cleared; the other opponent
    // fields keep their last values.
    if (step.size() == 1) {
        model.opponentName = std::string();
        model.opponentPhoto = std::string();
    } else {
        copyOpponent(step);
    }

    const std::size_t entrants = tournament->startNumPlayers();
    if (Bracket::contains(step, player)) {
        if (first) {
            openBracket(entrants);
        } else if (tournament->numPlayers() == 1) {
            // Capturing self keeps the command alive until the callback has run; this alone would
            // not.
            auto self = shared_from_this();
            dispatch(WorldEvent(WorldEvent::WIN, {}, [this, self, entrants] {
                openResult("TournamentResultPanel", entrants);
            }));
        } else {
            dispatch(WorldEvent(WorldEvent::ROUND));
            openBracket(entrants);
        }
    } else {
        // The player is missing from the new step, so the game was lost and the partner went on.
        // The panel waits for the callback, as with a win.
        auto self = shared_from_this();
        dispatch(WorldEvent(WorldEvent::LOSE, {}, [this, self, entrants] {
            openResult("TournamentLosePanel", entrants);
        }));
    }

    // Counts from zero: 0 after the draw, 1 after the first game.
    model.round = static_cast<std::int32_t>(tournament->steps.size()) - 1;
    services::stats::StatCalls::recordTourneyAttempt();
    // Written after the events, so code that runs inside the dispatches still finds the type and
    // final flag left by the previous evaluation, those of the game just played. Moving these
    // lines up would describe the next game instead. 16 entrants give type 8.
    vars.tournament_type = static_cast<std::int32_t>(entrants / 2);
    // Two users left means that the game to come is the final.
    vars.is_final = step.size() == 2;
}

// Finds the player's pair in the step and copies the other user into the model. In {A, B, P, C}
// with P the player, the pair at 2 and 3 matches and C is the opponent. If the player is out, no
// pair matches and the earlier opponent's data stays.
void EvaluateTournamentCommand::copyOpponent(const std::vector<frame::vos::UserPtr>& step) {
    frame::models::GameModel& model = *gameModel;
    const frame::vos::UserPtr player = model.player.get();
    for (std::size_t i = 0; i + 1 < step.size(); i += 2) {
        const frame::vos::UserPtr& a = step[i];
        const frame::vos::UserPtr& b = step[i + 1];
        // Null seats are skipped before anything is read through them.
        if (!a || !b || (a != player && b != player)) {
            continue;
        }
        const frame::vos::UserPtr& other = a == player ? b : a;
        model.opponentId = toInt32(other->userId.get());
        model.opponentName = other->username.get();
        model.opponentPhoto = other->photo.get();
        model.opponentFlag = other->flag();
        model.opponentSaloons = other->saloons.get();
    }
    // Runs even when no pair matched, so the photo path is never left empty here.
    if (model.opponentPhoto.get().empty()) {
        model.opponentPhoto = std::string(ANONYMOUS_PHOTO);
    }
}

void EvaluateTournamentCommand::openBracket(std::size_t entrants) {
    frame::core::events::PanelRequest request;
    // 16 entrants are 8 a side and get "Tournament8"; every other count gets "Tournament4".
    request.descriptor = {{"panel", entrants == 16 ? "Tournament8" : "Tournament4"}};
    data::addPanel(dispatcher, std::move(request));
}

void EvaluateTournamentCommand::openResult(const char* panel, std::size_t entrants) {
    frame::core::events::PanelRequest request;
    // The count travels twice, in the descriptor and as a 32-bit argument.
    request.descriptor = {{"panel", panel}, {"entrants", entrants}};
    request.argument = static_cast<std::int32_t>(entrants);
    data::addPanel(dispatcher, std::move(request));
}

}  // namespace online::tournament
