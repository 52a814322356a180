#include "services/store/CallsMapVerifier.h"

namespace services::store {

void CallsMapVerifier::verifyPayment(const web::PaymentProduct& product,
                                     const web::PaymentPurchase& purchase,
                                     const std::string& platform, OnReply onReply,
                                     OnError onError) {
    // Without a web API address the catalogue sends nothing and never calls
    // back, which would leave the purchase waiting for good.
    if (web::CallsMap::apiUrl(platform == "iOS" ? "/verifyiOSPayments" : "/verifyAndroidPayments")
            .empty()) {
        if (onError) {
            onError();
        }
        return;
    }
    callsMap_.verifyPayment(product, purchase, platform, std::move(onReply), std::move(onError));
}

}  // namespace services::store
