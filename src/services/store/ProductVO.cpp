/*
 * Fills a store package from a JSON record and derives its numeric price, currency and currency
 * position from the displayed price text.
 */
#include "services/store/ProductVO.h"

#include <cmath>

#include "frame/core/utils/StringUtil.h"

namespace services::store {

using frame::core::utils::StringUtil;

ProductVO::ProductVO(const nlohmann::json& record) {
    // Runs in the constructor body, after the member defaults are set; as a member default applied
    // later would overwrite what was read.
    fromObject(record);
}

// Call it after every change of priceDisplay, since nothing else here keeps the three derived
// fields in step.
void ProductVO::updatePrice() {
    double amount = StringUtil::extractAmount(priceDisplay);
    // A price text without a number must not leave a not-a-number price behind.
    price = std::isfinite(amount) ? amount : 0;
    currency = StringUtil::extractCurrency(priceDisplay);
    isCurrencyBeforePrice = StringUtil::isCurrencyBeforeAmount(priceDisplay);
}

// The names are the property keys of the record, so a new field must be listed here to take part.
void ProductVO::visitFields(frame::core::utils::FieldVisitor& visitor) {
    visitor.field("id", id);
    visitor.field("fbEnabled", fbEnabled);
    visitor.field("iOSId", iOSId);
    visitor.field("androidId", androidId);
    visitor.field("amazonId", amazonId);
    visitor.field("platformId", platformId);
    visitor.field("price", price);
    visitor.field("priceDisplay", priceDisplay);
    visitor.field("cutOffPrice", cutOffPrice);
    visitor.field("cutOffPriceDisplay", cutOffPriceDisplay);
    visitor.field("currency", currency);
    visitor.field("isCurrencyBeforePrice", isCurrencyBeforePrice);
    visitor.field("bonus", bonus);
    visitor.field("type", type);
    visitor.field("award", award);
    visitor.field("locale", locale);
    visitor.field("tag", tag);
    visitor.field("active", active);
    visitor.field("owned", owned);
}

}  // namespace services::store
