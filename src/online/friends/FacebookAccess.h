// What the invite-friends load needs of the account and the web API: whether
// the player is connected to the social network, the player's id and access
// token, and the web API's address of a path. The token is handed to the
// request only; it is never logged.
#pragma once

#include <string>

namespace online::friends {

class FacebookAccess {
public:
    virtual ~FacebookAccess() = default;
    // Online and holding an access token.
    virtual bool isFBConnected() const = 0;
    virtual std::string userId() const = 0;
    virtual std::string token() const = 0;
    // The web API's address of path ("/getFBData"), "" while none is known.
    virtual std::string apiUrl(const std::string& path) const = 0;
};

}  // namespace online::friends
