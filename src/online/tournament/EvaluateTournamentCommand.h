// Advances the bracket after the draw and after every tournament game: adds
// the next step, names the player's next opponent and shows the bracket,
// reports a won round ("round"), or ends the tournament with a win (the
// final) or a loss, each opening its result panel once the server answers.
#pragma once

#include <cstddef>
#include <vector>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "frame/vos/UserVO.h"

namespace online::tournament {

class EvaluateTournamentCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr const char* ANONYMOUS_PHOTO = "assets/img/anonymous.png";

    void execute(platform::mvc::Event& event) override;

private:
    void copyOpponent(const std::vector<frame::vos::UserPtr>& step);
    void openBracket(std::size_t entrants);
    void openResult(const char* panel, std::size_t entrants);
};

}  // namespace online::tournament
