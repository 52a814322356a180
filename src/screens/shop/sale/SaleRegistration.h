// Registers the newcomer offer with the panel factory under "SalePanel"; an
// opening request may carry the sale button's stage position as its argument.
#pragma once

#include <functional>
#include <memory>

#include "screens/shop/sale/SaleStore.h"

namespace services::store {
class ProductsModel;
}

namespace screens::shop::sale {

// The store model behind the offer, found when the offer opens (the model
// is made with the main class).
std::shared_ptr<SaleStore> storeOf(std::function<services::store::ProductsModel*()> model);

void registerSale(std::shared_ptr<SaleStore> store, std::function<bool()> promotionReady);
// Takes the maker out of the panel factory.
void unregisterSale();

}  // namespace screens::shop::sale
