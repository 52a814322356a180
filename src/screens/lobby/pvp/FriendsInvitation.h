// What the head-to-head entry asks beyond the injected models: whether the
// player is logged in through the social network, and the web-call
// catalogue's invitation of friends who do not play yet.
#pragma once

namespace screens::lobby::pvp {

class FriendsInvitation {
public:
    virtual ~FriendsInvitation() = default;
    virtual bool isFBConnected() const = 0;
    virtual void inviteFriends() = 0;
};

}  // namespace screens::lobby::pvp
