#include "frame/vos/UserVO.h"

#include <cctype>

#include "platform/mvc/Event.h"
#include "platform/mvc/EventDispatcher.h"

namespace frame::vos {
namespace {
platform::mvc::EventDispatcher* gCoreDispatcher = nullptr;
}

void UserVO::setCoreDispatcher(platform::mvc::EventDispatcher* dispatcher) {
    gCoreDispatcher = dispatcher;
}

platform::mvc::EventDispatcher* UserVO::coreDispatcher() {
    return gCoreDispatcher;
}

UserVO::UserVO() {
    // Subscribed first, so the corner menu hears of a new locale after the
    // record holds it and before any later binding of the field runs on.
    languageWatch_ = language.onChange([](const std::string&) {
        if (gCoreDispatcher != nullptr) {
            platform::mvc::Event event(LOCALE_CHANGE, {}, {}, platform::mvc::Bubbles::No);
            gCoreDispatcher->dispatchEvent(event);
        }
    });
}

std::string UserVO::flagOf(const std::string& language) {
    const auto first = language.find('_');
    if (language.size() < 5 || first == std::string::npos) {
        return "";
    }
    const auto second = language.find('_', first + 1);
    std::string country = language.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    for (char& c : country) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return country;
}

std::string UserVO::flag() const {
    return flagOf(language.get());
}

}  // namespace frame::vos
