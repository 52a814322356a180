// Any user the game shows: a friend, an opponent, a bot's identity, a
// leaderboard row, and the base of the local player. Every field announces a
// real change to its bindings.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/bind/Bindable.h"
#include "platform/bind/Subscription.h"

namespace platform::mvc {
class EventDispatcher;
}

namespace frame::vos {

class UserVO;
using UserPtr = std::shared_ptr<UserVO>;

class UserVO {
public:
    // Raised without data on the core dispatcher by every change of language.
    static constexpr const char* LOCALE_CHANGE = "localeChange";

    UserVO();
    virtual ~UserVO() = default;
    UserVO(const UserVO&) = delete;
    UserVO& operator=(const UserVO&) = delete;

    // The dispatcher that language changes are announced on (the core); none
    // by default. Tests set their own and set it back to null.
    static void setCoreDispatcher(platform::mvc::EventDispatcher* dispatcher);
    static platform::mvc::EventDispatcher* coreDispatcher();

    platform::bind::Bindable<std::string> userId;
    platform::bind::Bindable<std::string> username;
    platform::bind::Bindable<std::string> photo;
    platform::bind::Bindable<std::int32_t> score{0};
    platform::bind::Bindable<std::int32_t> coins{0};
    platform::bind::Bindable<double> wins{std::numeric_limits<double>::quiet_NaN()};
    platform::bind::Bindable<std::int32_t> dailyCoins{0};
    platform::bind::Bindable<std::int32_t> dailyWins{0};
    platform::bind::Bindable<bool> isPlayer{false};
    platform::bind::Bindable<bool> isFBFriend{false};
    // "en_US": language, underscore, country.
    platform::bind::Bindable<std::string> language;
    platform::bind::Bindable<std::int32_t> leaderboardRank{0};
    platform::bind::Bindable<std::int32_t> isAmongTop{0};
    platform::bind::Bindable<bool> isOnline{false};
    // Saloon ids the user has unlocked.
    platform::bind::Bindable<std::vector<std::string>> saloons;

    // The country part of language in lower case ("en_US" gives "us"), or ""
    // when language is shorter than 5 characters or has no underscore.
    std::string flag() const;
    static std::string flagOf(const std::string& language);

private:
    platform::bind::Subscription languageWatch_;
};

}  // namespace frame::vos
