/*
 * Turns purchase states, error codes, purchases and failures into text for the logs. The overloads
 * for the two enums name the value, and those for the two records build on them, so the text of a
 * failure nests the text of the purchases it carries.
 */
#include "platform/native/billing/Billing.h"

namespace platform::native::billing {

std::string describe(PurchaseState state) {
    switch (state) {
        case PurchaseState::Purchasing:
            return "purchasing";
        case PurchaseState::Deferred:
            return "deferred";
        case PurchaseState::Purchased:
            return "purchased";
        case PurchaseState::Cancelled:
            return "cancelled";
        case PurchaseState::Failed:
            return "failed";
        case PurchaseState::Refunded:
            return "refunded";
        case PurchaseState::Restored:
            return "restored";
        case PurchaseState::Removed:
            return "removed";
        case PurchaseState::NotAllowed:
            return "notAllowed";
    }
    // Reached by a number cast to the enum that matches no enumerator. With no default case, a
    // compiler can warn when a new state has no text.
    return "unknown";
}

std::string describe(PurchaseErrorCode code) {
    switch (code) {
        case PurchaseErrorCode::ItemAlreadyOwned:
            return "itemAlreadyOwned";
        case PurchaseErrorCode::ResponseCancelled:
            return "responseCancelled";
        case PurchaseErrorCode::UserCancelled:
            return "userCancelled";
        case PurchaseErrorCode::Other:
            return "other";
    }
    return "unknown";
}

// Besides the receipt and the signature, the original message is left out, since it can hold the
// same text as the receipt.
std::string describe(const Purchase& purchase) {
    return "[Purchase state=" + describe(purchase.state) + " productId=" + purchase.productId +
           " transactionId=" + purchase.transactionId + "]";
}

std::string describe(const PurchaseFailure& failure) {
    std::string text =
        "[PurchaseFailure code=" + describe(failure.code) + " message=" + failure.message;
    // One failed purchase gives "[PurchaseFailure code=other message=m [Purchase state=failed
    // productId=p transactionId=t]]"; an empty list adds nothing.
    for (const Purchase& purchase : failure.purchases) {
        text += " " + describe(purchase);
    }
    return text + "]";
}

}  // namespace platform::native::billing
