// The social posts of a won bonus round and a won tournament, through the
// web-call catalogue.
#pragma once

namespace screens::shop::tournament {

class TournamentShare {
public:
    virtual ~TournamentShare() = default;
    virtual void shareWinBonus(int coins) = 0;
    virtual void shareWinTourney(int coins) = 0;
};

}  // namespace screens::shop::tournament
