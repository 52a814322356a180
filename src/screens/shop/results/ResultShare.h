// The social post of a won head-to-head game, through the web-call catalogue.
#pragma once

namespace screens::shop::results {

class ResultShare {
public:
    virtual ~ResultShare() = default;
    virtual void shareWinDuel(int coins) = 0;
};

}  // namespace screens::shop::results
