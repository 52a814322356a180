// A second client for the challenge end-to-end tests: the scripted player
// with a friend's device's commands (friends and challenges) and the pushes
// of online play, in three saloons. It loads its friends, challenges, answers
// and withdraws by raising the events the challenge screens raise.
#pragma once

#include <cstdint>
#include <string>

#include "frame/models/GameModel.h"
#include "frame/vos/UserVO.h"
#include "online/challenge/ChallengeCommands.h"
#include "online/commands/PushMessageHandler.h"
#include "online/friends/FriendsCommands.h"
#include "platform/runtime/Clock.h"
#include "support/ScriptedPlayer.h"

namespace tourapp {

inline test_support::ScriptedPlayerOptions challengeRivalOptions() {
    test_support::ScriptedPlayerOptions options;
    options.commands = {&online::friends::registerFriendsCommands,
                        &online::challenge::registerChallengeCommands};
    options.saloons = 3;
    options.coins = 1000;
    return options;
}

class ChallengeRival : public test_support::ScriptedPlayer {
public:
    ChallengeRival(const std::string& userId, const std::string& salt, std::uint16_t port,
                   const platform::runtime::Clock& clock)
        : ScriptedPlayer(userId, salt, port, clock, challengeRivalOptions()),
          pushes_(server, events(), model(), {}, {}) {}

    // The playing friend of that id, or null.
    frame::vos::UserPtr playingFriend(const std::string& id) {
        for (const auto& user : model().playingFriends.get()) {
            if (user && user->userId.get() == id) {
                return user;
            }
        }
        return nullptr;
    }

private:
    online::commands::PushMessageHandler pushes_;
};

}  // namespace tourapp
