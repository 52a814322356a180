// The two lobby steps of the tutorial overlay: the tournament hint (the
// selected saloon card's Play button lifted above a dim layer) and the bonus
// hint (the bonus button lifted; a tap on the dim layer runs the callback).
// The overlay that the lobby hosts implements it.
#pragma once

#include <functional>

namespace screens::lobby::intro {

class LobbyTutorSteps {
public:
    virtual ~LobbyTutorSteps() = default;
    virtual void tournamentStep() = 0;
    virtual void bonusStep(std::function<void()> onDimTap) = 0;
    virtual void hideSteps() = 0;
};

}  // namespace screens::lobby::intro
