/*
 * Builds the login name and password from the user id.
 */
#include "online/commands/LoginCredentials.h"

#include "platform/codec/Md5.h"

namespace online::commands {

LoginCredentials LoginCredentials::make(const std::string& userId, GuestRegistration guest,
                                        const std::string& salt) {
    LoginCredentials credentials;
    // For a registered guest "42" the name is "42_guest", but the password still starts with
    // "42&": the suffix never enters it.
    credentials.name = guest == GuestRegistration::Registered ? userId + "_guest" : userId;
    credentials.password = userId + "&" + platform::codec::Md5::hex(userId + salt);
    return credentials;
}

}  // namespace online::commands
