// The web API's purchase verification as the store uses it: one request per
// purchase, answered by the reply text or by a failure. CallsMapVerifier is
// the real one; tests give their own.
#pragma once

#include <functional>
#include <string>

#include "services/web/CallsMap.h"

namespace services::store {

class PaymentVerifier {
public:
    using OnReply = std::function<void(const std::string& reply)>;
    using OnError = std::function<void()>;

    virtual ~PaymentVerifier() = default;
    // platform is "iOS" or "Android". Exactly one of the callbacks runs.
    virtual void verifyPayment(const web::PaymentProduct& product,
                               const web::PaymentPurchase& purchase, const std::string& platform,
                               OnReply onReply, OnError onError) = 0;
};

}  // namespace services::store
