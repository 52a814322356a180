// The share posts the player-record flow asks of the web-call catalogue: a
// reached level and an unlocked city. Implemented by the web services;
// without one the share buttons only close their panel.
#pragma once

#include <string>

namespace online::data {

class SocialShare {
public:
    virtual ~SocialShare() = default;
    virtual void shareReachLevel(const std::string& level) = 0;
    // The saloon's index in the saloon list, "0" for the first.
    virtual void shareUnlockCity(const std::string& saloonIndex) = 0;
};

}  // namespace online::data
