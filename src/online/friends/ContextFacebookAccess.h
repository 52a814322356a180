// The account and web API as the running application has them: the static
// context's predicates and account model, and the web call catalogue's base
// address. Used when the injector maps no FacebookAccess of its own.
#pragma once

#include "online/friends/FacebookAccess.h"

namespace online::friends {

class ContextFacebookAccess : public FacebookAccess {
public:
    bool isFBConnected() const override;
    std::string userId() const override;
    std::string token() const override;
    std::string apiUrl(const std::string& path) const override;
};

}  // namespace online::friends
