// The store's product catalogue as the configuration reply feeds it. The
// store model implements it and maps it into the injector; without one the
// packages are still read into the game model and nothing is registered.
#pragma once

#include <string>

namespace services::store {

class ProductCatalogue {
public:
    virtual ~ProductCatalogue() = default;
    // A package id the catalogue already holds is ignored, display price included.
    virtual void addProduct(const std::string& packageId, const std::string& type, double award,
                            const std::string& displayPrice) = 0;
    // True once billing has reported a successful set-up.
    virtual bool paymentsServiceReady() const = 0;
    // Sets up billing and then loads the store's products.
    virtual void startPaymentsProvider() = 0;
};

}  // namespace services::store
