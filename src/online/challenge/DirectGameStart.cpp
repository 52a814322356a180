/*
 * Checks the model and the match record first, then sets up the model, the player's coins and the
 * statistics before the starter deals the cards. The same seed from the record goes to the
 * tracking call and to the deal. The caller supplies the list of panels, so one start serves both
 * kinds of direct game.
 */
#include "online/challenge/DirectGameStart.h"

#include "frame/models/GameModel.h"
#include "online/challenge/ChallengePanels.h"
#include "platform/debug/Log.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"

namespace online::challenge {

bool DirectGameStart::start(const online::match::MatchStarter& starter,
                            const frame::vos::SaloonPtr& saloon, const nlohmann::json& data,
                            const std::vector<std::string>& panels) {
    frame::models::GameModel* model = starter.model;
    if (model == nullptr) {
        return false;
    }
    // The record must arrive as a JSON string holding its text; a JSON object is turned down
    // without being parsed.
    std::optional<online::match::MatchRecord> record =
        data.is_string() ? online::match::MatchRecord::parse(data.get_ref<const std::string&>())
                         : std::nullopt;
    if (!record) {
        platform::debug::Log::warn("challenge",
                                   "a direct game without a match record; not started");
        return false;
    }
    const std::int32_t stake = ChallengePanels::stakeOf(saloon);
    const std::string saloonId = saloon ? saloon->id.get() : std::string();
    services::stats::StatsVars& stats = services::stats::StatsVars::instance();

    model->round = starter.drawRound();
    model->lastGameSaloonId = saloonId;
    model->direct = true;
    stats.opponent = true;
    model->pvp = true;
    if (const auto& player = model->player.get()) {
        // With 500 coins and a stake of 50 the player is left with 450. Without a saloon the stake
        // is 0 and the balance stays as it is.
        player->coins = player->coins.get() - stake;
    }
    starter.applyRecord(*record);
    stats.total_pot = stake;
    services::stats::Stats::friendsRoundStart(saloonId, false, true);
    starter.trackStart(record->seed);
    starter.startHuman(record->seed, panels);
    // The new deal clears the flag; the game is still a friend's, and the
    // result screens read it.
    model->direct = true;
    return true;
}

}  // namespace online::challenge
