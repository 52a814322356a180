// Scores a card that reached a foundation, for either side
// (WorldEvent::UPDATE_POINTS), against the point tables of the server's
// configuration: base points, plus the extra points when the other side has
// not placed that card yet.
#pragma once

#include "engine/commands/EngineCommand.h"

namespace engine::commands {

class UpdatePointsCommand : public EngineCommand {
public:
    void execute(platform::mvc::Event& event) override;

    // The points of a table for a card value; 0 when the table or the value
    // is missing or not a finite number.
    static double pointsOf(const frame::models::GameModel::PointTable& table, int value);
};

}  // namespace engine::commands
