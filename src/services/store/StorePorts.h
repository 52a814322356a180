// What the store reaches outside itself. The dispatcher, the platform, the
// user id and the public key are required (the store refuses to be built
// without them); other empty members take the defaults noted, and a null
// pointer switches that part off.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::mvc {
class EventDispatcher;
}
namespace platform::runtime {
class TimerQueue;
}
namespace platform::native::billing {
class Billing;
}

namespace services::store {

class PaymentVerifier;

struct StorePorts {
    platform::mvc::EventDispatcher* dispatcher = nullptr;   // required; not owned
    platform::native::billing::Billing* billing = nullptr;  // not owned
    PaymentVerifier* verifier = nullptr;                    // not owned
    platform::runtime::TimerQueue* timers = nullptr;        // not owned; the iOS price retry
    // "iOS", "Android" or "OtherOS".                           required
    std::function<std::string()> platform;
    // The account's user id for the remote error log.           required
    std::function<std::string()> userId;
    // Whether the GPU display is rendering (not deactivated).    true
    std::function<bool()> isRendering;
    // The remote error log.                                      LogUtil::logRemotely
    std::function<void(const nlohmann::json& record, const std::string& userId)> logRemotely;
    // The Android store public key (a setting).                  required
    std::function<std::string()> storePublicKey;
};

}  // namespace services::store
