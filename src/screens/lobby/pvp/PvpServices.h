// What the head-to-head entry screens need beyond the injected models: the
// social-network state and the invitation of the web-call catalogue.
#pragma once

#include <functional>

namespace screens::lobby::pvp {

class FriendsInvitation {
public:
    virtual ~FriendsInvitation() = default;
    // Whether the player is logged in through the social network.
    virtual bool isFBConnected() const = 0;
    // The catalogue's invitation of friends who do not play yet.
    virtual void inviteFriends() = 0;
};

struct PvpServices {
    FriendsInvitation* friends = nullptr;  // not owned; required
};

}  // namespace screens::lobby::pvp
