// The ticket shop: the store's ticket packages; a verified purchase is also
// counted as a ticket gain.
#pragma once

#include "screens/shop/store/PurchasePanel.h"

namespace screens::shop::store {

class PurchaseCashPanel : public PurchasePanel {
public:
    explicit PurchaseCashPanel(services::store::ProductsModel& products,
                               ShopCallback successCallback = {}, ShopCallback failCallback = {});
    std::string_view className() const override { return "PurchaseCashPanel"; }

protected:
    void afterPurchase(const services::store::ProductVO& product) override;
};

}  // namespace screens::shop::store
