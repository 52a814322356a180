/*
 * Turns one card placed on a foundation into points, a score, a statistics count and sounds. The
 * points come from the model's two tables through pointsOf. The mover's side decides which table
 * model is "other", and whether the player's or the opponent's fields are written. The player's
 * score is always computed here, while the opponent's takes the figures carried by the event when
 * they are usable.
 */
#include "engine/commands/UpdatePointsCommand.h"

#include <cmath>
#include <string>

#include "frame/core/events/GamePayloads.h"
#include "frame/sound/Sounds.h"
#include "frame/vos/Int32.h"

namespace engine::commands {

double UpdatePointsCommand::pointsOf(const frame::models::GameModel::PointTable& table, int value) {
    if (!table) {
        return 0;
    }
    // Tables are keyed by the decimal text of the value, so value 14 is looked up as "14".
    auto found = table->find(std::to_string(value));
    if (found == table->end() || !std::isfinite(found->second)) {
        return 0;
    }
    return found->second;
}

void UpdatePointsCommand::execute(platform::mvc::Event& event) {
    const auto* data = event.dataAs<frame::core::events::UpdatePointsData>();
    if (gameModel == nullptr || data == nullptr || !data->card) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    const table::CardVO& card = *data->card;
    const bool player = data->player;
    const table::TableModelPtr other =
        player ? model.opponentTableModel.get() : model.playerTableModel.get();
    double points = pointsOf(model.basePoints.get(), card.value.get());
    // A pvp game needs the other side's table to judge the extra points; until it exists the event
    // changes no score, count or sound.
    if (!other && model.pvp.get()) {
        return;
    }
    if (model.pvp.get() && !model.isVirtual.get()) {
        // Reported after the card is placed, so the mover's own foundations
        // usually hold it: the counter and sounds then fire twice.
        const table::TableModelPtr own =
            player ? model.playerTableModel.get() : model.opponentTableModel.get();
        if (own && own->foundationContainsCard(card)) {
            if (player) {
                if (stats)
                    ++stats->cards_foundation;
                playSound(frame::sound::Sounds::EARN_POINTS);
            } else {
                if (stats)
                    ++stats->opponent_cards_foundation;
                playSound(frame::sound::Sounds::OPPONENT_CARD_TO_FOUNDATION);
                playSound(frame::sound::Sounds::OPPONENT_EARN_POINTS);
            }
        }
    }
    // Without another table the extra points are granted too. With base 10 and extra 5, a card
    // scores 15, or 10 once the other side's foundations hold it or during the bonus game.
    if (!model.bonusGameInProgress.get() && !(other && other->foundationContainsCard(card))) {
        points += pointsOf(model.extraPoints.get(), card.value.get());
    }
    // A reported 0 counts as not reported, just like an absent or non-finite number, so the
    // locally computed points are used instead.
    const bool hasScore = data->score && std::isfinite(*data->score) && *data->score != 0;
    const bool hasAdded =
        data->scoreAdded && std::isfinite(*data->scoreAdded) && *data->scoreAdded != 0;
    if (player) {
        if (stats)
            ++stats->cards_foundation;
        playSound(frame::sound::Sounds::EARN_POINTS);
        model.pointsDelta = points;
        model.playerScore = frame::vos::toInt32(model.playerScore.get() + points);
    } else {
        if (stats)
            ++stats->opponent_cards_foundation;
        playSound(frame::sound::Sounds::OPPONENT_CARD_TO_FOUNDATION);
        playSound(frame::sound::Sounds::OPPONENT_EARN_POINTS);
        model.opponentPointsDelta = hasAdded ? *data->scoreAdded : points;
        // A reported score is a total and replaces the old one; only the fallback adds to it.
        model.opponentScore = hasScore ? frame::vos::toInt32(*data->score)
                                       : frame::vos::toInt32(model.opponentScore.get() + points);
    }
}

}  // namespace engine::commands
