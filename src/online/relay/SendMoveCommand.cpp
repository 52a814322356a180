#include "online/relay/SendMoveCommand.h"

#include <cmath>

#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"

namespace online::relay {
namespace {

using engine::table::TableModel;
using frame::core::events::WorldEvent;

double pointsOf(const frame::models::GameModel::PointTable& table, std::int32_t value) {
    if (!table) {
        return 0;
    }
    auto found = table->find(std::to_string(value));
    return found != table->end() && std::isfinite(found->second) ? found->second : 0;
}

std::size_t foundationCards(const TableModel& table) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < TableModel::FOUNDATION_COUNT; ++i) {
        if (const auto& deck = table.foundation(i).get()) {
            total += deck->numCards();
        }
    }
    return total;
}

}  // namespace

void SendMoveCommand::execute(platform::mvc::Event& event) {
    const auto* move = event.dataAs<frame::core::events::SendMoveData>();
    if (move == nullptr || gameModel == nullptr) {
        return;
    }
    _callback = event.callback;
    const bool human = !gameModel->isVirtual.get();
    nlohmann::json record;
    if (human) {
        record = buildRecord(move->source, move->target, move->cards, move->joker);
    }
    dispatch(WorldEvent(WorldEvent::TRACK_GAME_MOVE, human ? std::any(record) : std::any()));
    if (!inRoom()) {
        callback();
        return;
    }
    if (human && record.value("to", -1) >= TableModel::FIRST_FOUNDATION_INDEX && room) {
        room->sendObject(command(), {{"batch", nlohmann::json::array({record})}});
    }
}

nlohmann::json SendMoveCommand::buildRecord(const engine::table::DeckPtr& source,
                                            const engine::table::DeckPtr& target,
                                            const engine::table::CardList& cards,
                                            bool joker) const {
    frame::models::GameModel& model = *gameModel;
    const engine::table::TableModelPtr& table = model.playerTableModel.get();
    const bool won = table && foundationCards(*table) == 52 && !model.opponentWon.get();
    double scoreAdded = 0;
    if (!cards.empty() && cards.front()) {
        const engine::table::CardPtr& first = cards.front();
        scoreAdded = pointsOf(model.basePoints.get(), first->value.get());
        const auto& opponent = model.opponentTableModel.get();
        const bool opponentHolds = opponent && opponent->foundationContainsCard(first);
        if (!model.bonusGameInProgress.get() && !opponentHolds) {
            scoreAdded += pointsOf(model.extraPoints.get(), first->value.get());
        }
    }
    if (won && std::isfinite(model.solitaireBonus.get())) {
        scoreAdded += model.solitaireBonus.get();
    }
    return {{"scoreAdded", scoreAdded},
            {"score", model.playerScore.get()},
            {"won", won},
            {"from", table ? table->getDeckIndex(source) : -1},
            {"to", table ? table->getDeckIndex(target) : -1},
            {"cards", encodeCardsSequence(cards)},
            {"joker", joker}};
}

}  // namespace online::relay
