// One package of the store: its package id and store product id, the
// configuration's award, the price as the shops show it, and whether the
// store sells it now (active) or the account still owns an unconsumed
// purchase of it (owned, Android).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/vos/GenericVO.h"

namespace services::store {

class ProductVO : public frame::core::vos::GenericVO {
public:
    static constexpr const char* COINS_TYPE = "coins";
    static constexpr const char* CASH_TYPE = "cash";
    static constexpr const char* LIVES_TYPE = "lives";
    static constexpr const char* SPECIAL_OFFER_TYPE = "specialOffer";

    // Copies the matching properties of the record.
    explicit ProductVO(const nlohmann::json& record = nullptr);

    std::string id;
    bool fbEnabled = false;
    std::string iOSId;
    std::string androidId;
    std::string amazonId;
    std::string platformId;
    double price = 0;
    std::string priceDisplay;
    double cutOffPrice = 0;
    std::string cutOffPriceDisplay;
    std::string currency;
    bool isCurrencyBeforePrice = false;
    int bonus = 0;
    std::string type;
    double award = 0;
    std::string locale;
    std::string tag;
    bool active = false;
    bool owned = false;

    // Sets price, currency and isCurrencyBeforePrice from priceDisplay.
    void updatePrice();

    void visitFields(frame::core::utils::FieldVisitor& visitor) override;
};

}  // namespace services::store
