// The account's notices, raised on the core dispatcher. They do not bubble.
#pragma once

#include <string>
#include <utility>

#include "frame/vos/UserVO.h"
#include "platform/mvc/Event.h"

namespace services::account {

// Carries one account notice as a type string with an optional user. The string tells one notice
// from another, so no two constants may share a value. UserModel sends its notices without a user,
// except USER_DATA_CHANGE, which brings the new one.
class UserEvent : public platform::mvc::Event {
public:
    static constexpr const char* USER_LOADED = "userLoaded";
    static constexpr const char* USER_DO_LOGIN = "userDoLogin";
    static constexpr const char* USER_LOGIN = "userLogin";
    static constexpr const char* USER_LOGIN_FAILED = "userLoginFailed";
    static constexpr const char* USER_LOGOUT = "userLogout";
    static constexpr const char* LOCALE_CHANGE = "localeChange";
    static constexpr const char* USER_DATA_CHANGE = "userData";
    static constexpr const char* CONNECTING_TO_FB = "CONNECTING_TO_FB";
    static constexpr const char* USER_LOCK_REMOVED = "userLockRemoved";
    static constexpr const char* FRIENDS_CHANGE = "friendsChange";
    static constexpr const char* FRIENDS_LIVES_SENT = "friendsLivesSent";
    static constexpr const char* ACTIVE_TIME_TICK = "activeTimeTick";
    static constexpr const char* ACTIVE_TIME_AWARD = "activeTimeAward";

    // The user stays null unless given, so a handler must check it before use. In the initializer
    // user(std::move(user)) the inner name is the parameter, not the field.
    explicit UserEvent(std::string type, frame::vos::UserPtr user = nullptr)
        : Event(std::move(type), {}, {}, platform::mvc::Bubbles::No), user(std::move(user)) {}
    PLATFORM_EVENT_CLASS(UserEvent)

    frame::vos::UserPtr user;
};

}  // namespace services::account
