// Starts the head-to-head game of an accepted challenge, or of a direct game
// started by its game id, on this device: the match flags, the local stake,
// the opponent of the match record, then the seeded deal, which goes to the
// room before the opponent watcher and the game screen appear.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/vos/SaloonVO.h"
#include "online/match/MatchStarter.h"

namespace online::challenge {

class DirectGameStart {
public:
    DirectGameStart() = delete;

    // False, logged, when data is no match record; nothing changes then.
    static bool start(const online::match::MatchStarter& starter,
                      const frame::vos::SaloonPtr& saloon, const nlohmann::json& data,
                      const std::vector<std::string>& panels);
};

}  // namespace online::challenge
