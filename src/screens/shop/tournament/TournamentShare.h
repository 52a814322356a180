// The social network as the bonus and tournament result panels see it: the
// posts of a won bonus round and a won tournament, through the web-call
// catalogue, and whether the player is signed in.
#pragma once

namespace screens::shop::tournament {

class TournamentShare {
public:
    virtual ~TournamentShare() = default;
    virtual bool isFBConnected() const = 0;
    virtual void shareWinBonus(int coins) = 0;
    virtual void shareWinTourney(int coins) = 0;
};

}  // namespace screens::shop::tournament
