// The player's account: which user the app runs as (nobody yet, a guest or
// a social-network user), the access token of the social login, the
// services password and the locale of the init reply, the social login and
// logout through the extension, and the merge of a guest into the social
// account it logs in with. Token and password live in the protected
// credential store; neither is ever logged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/vos/UserVO.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/native/SocialLogin.h"

namespace frame::storage {
class StorageManager;
}
namespace services::web {
class CallsMap;
}

namespace services::account {

// What the account asks of its neighbours. Every member is required: the
// composition root checks missing() before it starts, and a member found
// empty when it is needed is logged as the fault it is.
struct UserModelHooks {
    // LoadController::loadInitEndpoint.
    std::function<void()> loadInitEndpoint;
    // LoadController::clearFBData.
    std::function<void()> clearFBData;
    // The statistics merge record (StatCalls::mobileMerge) with the guest id.
    std::function<void(const std::string& guestId)> mobileMerge;
    // The language manager's locale.
    std::function<void(const std::string& locale)> applyLocale;

    // The names of the members that are not set.
    std::vector<std::string> missing() const;
};

class UserModel {
public:
    static constexpr int MERGED = 700;

    using UnixClock = std::function<std::int64_t()>;

    // Everything must outlive the model. A null social login counts as an
    // extension that is not supported. Without a clock the wall clock tells
    // whether a token has expired.
    UserModel(platform::mvc::EventDispatcher& dispatcher, frame::storage::StorageManager& storage,
              web::CallsMap& calls, platform::native::SocialLogin* social,
              UnixClock unixNowMs = {});
    ~UserModel();
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    void setHooks(UserModelHooks hooks);

    void startFacebookAPI();
    void loginUser();
    void logoutUser();
    // Completes a login from the extension's current tokens.
    void onFBLoggedIn(const std::optional<platform::native::Profile>& notice = std::nullopt);
    bool isFacebookAuthenticated() const;

    void setFacebookId(const std::string& id);
    void setToken(const std::optional<std::string>& token);
    void setPassword(const std::optional<std::string>& password);
    void setLocale(const std::string& locale);

    const std::string& userId() const { return userId_; }
    // The extension's current token once a token was set, so its renewals
    // show at once; none when none was set.
    std::optional<std::string> token() const;
    const std::optional<std::string>& password() const { return password_; }
    const std::string& locale() const { return locale_; }
    bool isExplicit() const { return explicit_; }

    // The share operations' request for a publishing permission. The
    // request is prepared but never sent, so no permission is ever granted.
    void requestPublishPermissions(const std::string& permission);

    // The game-data path only: a new empty user, announced as "userData".
    void loadUserData(const nlohmann::json& record);
    const frame::vos::UserPtr& user() const { return user_; }

private:
    bool supported() const;
    void logIn(const std::string& id, const std::string& token);
    void onMergeReply(const std::string& reply);
    void completeLogin();
    void failedLogin();
    void loggedOut();
    void profileChanged(const std::optional<platform::native::Profile>& oldProfile,
                        const std::optional<platform::native::Profile>& newProfile);
    void dispatch(const char* type);

    platform::mvc::EventDispatcher& dispatcher_;
    frame::storage::StorageManager& storage_;
    web::CallsMap& calls_;
    platform::native::SocialLogin* social_;  // not owned; may be null
    UnixClock unixNowMs_;
    UserModelHooks hooks_;

    std::string userId_ = "unidentified";
    std::optional<std::string> token_;
    std::optional<std::string> password_;
    std::string locale_;
    bool explicit_ = false;
    // The guest a merge is running for, restored if the merge fails.
    std::optional<std::string> mergingGuest_;
    frame::vos::UserPtr user_;
    // Replies and notices that arrive after the model is gone do nothing.
    platform::mvc::OwnerToken alive_;
};

}  // namespace services::account
