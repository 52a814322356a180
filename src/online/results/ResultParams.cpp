/*
 * Holds the request body and reply handling shared by the win and loss commands. build changes the
 * model as well as reading it, with solitaireComplete deciding whether the bonus is due;
 * applyRecord later passes the reply's data on as two events.
 */
#include "online/results/ResultParams.h"

#include <cmath>

#include "engine/table/TableModel.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/Int32.h"
#include "platform/debug/Log.h"

namespace online::results {

using frame::core::events::WorldEvent;

bool ResultParams::solitaireComplete(const frame::models::GameModel& model) {
    const auto& table = model.playerTableModel.get();
    if (!table) {
        return false;
    }
    for (std::size_t i = 0; i < engine::table::TableModel::FOUNDATION_COUNT; ++i) {
        const auto& deck = table->foundation(i).get();
        if (!deck || deck->numCards() != 13) {
            return false;
        }
    }
    return true;
}

nlohmann::json ResultParams::build(frame::models::GameModel& model) {
    const double bonus = model.solitaireBonus.get();
    // Each call with a complete table adds the bonus, so call build once per result: a score of
    // 500 with a bonus of 120 becomes 620. A NaN or infinite bonus is skipped and the score stays
    // as it was.
    if (solitaireComplete(model) && std::isfinite(bonus)) {
        model.playerScore = frame::vos::toInt32(model.playerScore.get() + bonus);
    }
    if (model.tournament.get()) {
        model.opponentScore = -1;
    }
    return {{"score", model.playerScore.get()}, {"opponentScore", model.opponentScore.get()}};
}

void ResultParams::applyRecord(platform::mvc::EventDispatcher* core, const nlohmann::json& reply) {
    // A missing data key gives null, which is not an object and so ends in the warning.
    const nlohmann::json data = reply.value("data", nlohmann::json());
    if (!data.is_object()) {
        platform::debug::Log::warn("results", "result answer without a player record; not applied");
        return;
    }
    if (core != nullptr) {
        core->dispatchEvent(WorldEvent(WorldEvent::UPDATE_USER_DATA, data));
        core->dispatchEvent(WorldEvent(WorldEvent::UPDATE_SALOONS, data));
    }
}

}  // namespace online::results
