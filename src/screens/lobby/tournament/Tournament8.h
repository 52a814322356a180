// The bracket screen of an "8 vs 8" tournament (16 entrants, 4 rounds): the
// "4 vs 4" screen with eight seats per side.
#pragma once

#include "screens/lobby/tournament/Tournament4.h"

namespace screens::lobby::tournament {

class Tournament8 : public Tournament4 {
public:
    Tournament8();
    std::string_view className() const override { return "Tournament8"; }

protected:
    void setNumPlayers(int) override;
};

}  // namespace screens::lobby::tournament
