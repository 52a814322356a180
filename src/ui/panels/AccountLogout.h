// What the logout confirmation asks of the player's account. The composition
// root hands the account in when it registers the UI's panels; a test hands
// in a recorder.
#pragma once

namespace ui::panels {

class AccountLogout {
public:
    virtual ~AccountLogout() = default;
    // The explicit logout from the social network.
    virtual void logoutUser() = 0;
};

}  // namespace ui::panels
