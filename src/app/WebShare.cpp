/*
 * Turns the record flow's text values into the integers that the web calls take. A text that
 * number() refuses is logged and no call is made.
 */
#include "app/WebShare.h"

#include "frame/storage/StorageManager.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"
#include "services/web/CallsMap.h"

namespace app {

void WebShare::shareReachLevel(const std::string& level) {
    if (auto value = number(level)) {
        calls_.shareReachLevel(*value);
    }
}

void WebShare::shareUnlockCity(const std::string& saloonIndex) {
    if (auto value = number(saloonIndex)) {
        calls_.shareUnlockCity(*value);
    }
}

void WebShare::rateGame() {
    calls_.rateGame();
    storage_.setIsRate(true);
}

std::optional<int> WebShare::number(const std::string& text) {
    const std::optional<double> value = platform::codec::Convert::toReal(text);
    // The range is checked before the cast, since a double too big for int has no defined result:
    // 1000000 passes, 1000001 is refused.
    if (!value || *value < 0 || *value > 1'000'000) {
        platform::debug::Log::warn("AppRoot", "a share post without a number: " + text);
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace app
