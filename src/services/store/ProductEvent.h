// The store's notices, dispatched on the core dispatcher; they do not bubble.
// The shops listen to the two payment events.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/mvc/Event.h"

namespace services::store {

class ProductEvent : public platform::mvc::Event {
public:
    static constexpr const char* PRODUCTS_LOADED = "productsLoaded";
    static constexpr const char* PRODUCTS_FAILED = "productsFailed";
    static constexpr const char* PAYMENT_SUCCESS = "paymentSuccess";
    static constexpr const char* PAYMENT_FAILED = "paymentFailed";
    static constexpr const char* REQUEST_PRODUCT_BUY = "requestProductBuy";
    static constexpr const char* DEAL_SUCCEED = "dealSucceed";

    // Copies the record's productId and failureCode; a number becomes its
    // decimal text. The record itself is kept as the event's data.
    explicit ProductEvent(std::string type, const nlohmann::json& data = nullptr);
    PLATFORM_EVENT_CLASS(ProductEvent)

    std::string productId;
    std::string failureCode;
};

}  // namespace services::store
