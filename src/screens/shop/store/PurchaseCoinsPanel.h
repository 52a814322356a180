// The coin shop: the store's coin packages.
#pragma once

#include "screens/shop/store/PurchasePanel.h"

namespace screens::shop::store {

class PurchaseCoinsPanel : public PurchasePanel {
public:
    explicit PurchaseCoinsPanel(services::store::ProductsModel& products,
                                ShopCallback successCallback = {}, ShopCallback failCallback = {});
    std::string_view className() const override { return "PurchaseCoinsPanel"; }
};

}  // namespace screens::shop::store
