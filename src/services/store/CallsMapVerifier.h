// The purchase verification through the web API's call catalogue
// ("/verifyiOSPayments", "/verifyAndroidPayments").
#pragma once

#include "services/store/PaymentVerifier.h"

namespace services::store {

class CallsMapVerifier final : public PaymentVerifier {
public:
    // The catalogue must outlive this object.
    explicit CallsMapVerifier(web::CallsMap& callsMap) : callsMap_(callsMap) {}

    void verifyPayment(const web::PaymentProduct& product, const web::PaymentPurchase& purchase,
                       const std::string& platform, OnReply onReply, OnError onError) override;

private:
    web::CallsMap& callsMap_;
};

}  // namespace services::store
