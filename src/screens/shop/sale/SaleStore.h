// What the newcomer offer needs of the store: the price text of a product,
// its purchase, and the product list's load. The app adapts the store model;
// tests use a fake.
#pragma once

#include <string>

namespace screens::shop::sale {

class SaleStore {
public:
    virtual ~SaleStore() = default;
    // The store's price text of the product; "" before the store has listed it.
    virtual std::string priceDisplay(const std::string& productId) const = 0;
    virtual void purchaseProduct(const std::string& productId) = 0;
    // Asks for the products unless they are loaded or a load is pending.
    virtual void loadProductsIfNeeded() = 0;
};

}  // namespace screens::shop::sale
