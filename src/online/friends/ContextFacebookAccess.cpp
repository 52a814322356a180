/*
 * Passes each question on to the static context or the web call catalogue at the moment it is
 * asked and stores no answer, so a later change of account shows in the next call.
 */
#include "online/friends/ContextFacebookAccess.h"

#include "frame/context/Context.h"
#include "services/account/UserModel.h"
#include "services/web/CallsMap.h"

namespace online::friends {

bool ContextFacebookAccess::isFBConnected() const {
    return frame::context::Context::isFBConnected();
}

std::string ContextFacebookAccess::userId() const {
    const services::account::UserModel* account = frame::context::Context::userModel();
    return account != nullptr ? account->userId() : std::string();
}

std::string ContextFacebookAccess::token() const {
    const services::account::UserModel* account = frame::context::Context::userModel();
    // No account and an account without a token look the same to the caller.
    return account != nullptr ? account->token().value_or("") : std::string();
}

std::string ContextFacebookAccess::apiUrl(const std::string& path) const {
    return services::web::CallsMap::apiUrl(path);
}

}  // namespace online::friends
