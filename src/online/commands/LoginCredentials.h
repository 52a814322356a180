// The game-server login name and password of a player. The name is the user
// id, with "_guest" for a registered guest; the password is the bare user id,
// "&", and the MD5 digest of the bare user id followed by the login salt (a
// setting, never a literal).
#pragma once

#include <string>

namespace online::commands {

enum class GuestRegistration { None, Registered };

struct LoginCredentials {
    std::string name;
    std::string password;

    static LoginCredentials make(const std::string& userId, GuestRegistration guest,
                                 const std::string& salt);
};

}  // namespace online::commands
