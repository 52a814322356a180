/*
 * Connects the offer to the application: storeOf wraps a model lookup as a SaleStore, and
 * registerSale gives the panel factory a maker that builds a SalePanel on that store. The lookup
 * is repeated on every store call, so the model need not exist at registration.
 */
#include "screens/shop/sale/SaleRegistration.h"

#include <stdexcept>

#include "platform/debug/Log.h"
#include "screens/shop/sale/SalePanel.h"
#include "services/store/ProductsModel.h"
#include "ui/panels/PanelFactory.h"

namespace screens::shop::sale {

namespace {

class ModelStore final : public SaleStore {
public:
    explicit ModelStore(std::function<services::store::ProductsModel*()> model)
        : model_(std::move(model)) {}
    std::string priceDisplay(const std::string& productId) const override {
        // An unlisted product gives an empty text, not an error.
        auto product = products().getProductById(productId);
        return product ? product->priceDisplay : std::string();
    }
    void purchaseProduct(const std::string& productId) override {
        products().purchaseProduct(productId);
    }
    void loadProductsIfNeeded() override {
        if (!products().productsLoaded() && !products().productsPending()) {
            products().loadMobileProducts();
        }
    }

private:
    services::store::ProductsModel& products() const {
        services::store::ProductsModel* model = model_ ? model_() : nullptr;
        // A missing lookup and a null model are treated alike. The panel's constructor already
        // calls the store, so the exception surfaces on opening.
        if (model == nullptr) {
            throw std::logic_error("the newcomer offer opened without the store model");
        }
        return *model;
    }
    std::function<services::store::ProductsModel*()> model_;
};

}  // namespace

std::shared_ptr<SaleStore> storeOf(std::function<services::store::ProductsModel*()> model) {
    return std::make_shared<ModelStore>(std::move(model));
}

void registerSale(std::shared_ptr<SaleStore> store, std::function<bool()> promotionReady) {
    // Checked here because the maker dereferences the store and the panel calls promotionReady
    // without testing it.
    if (!store || !promotionReady) {
        throw std::invalid_argument("the newcomer offer needs the store and the promotion's state");
    }
    // The maker's shared copy keeps the store alive while it is held; the panel itself has just a
    // reference.
    ui::panels::PanelFactory::registerPanel(
        "SalePanel", [store, promotionReady](const frame::core::events::PanelRequest& request) {
            platform::gpu::Point start{0, 0};
            // The pointer form of any_cast returns null for an absent or different argument, so
            // start stays at (0, 0).
            if (const auto* point = std::any_cast<platform::gpu::Point>(&request.argument)) {
                start = *point;
            }
            return std::make_shared<SalePanel>(*store, promotionReady, start);
        });
}

void unregisterSale() {
    ui::panels::PanelFactory::unregisterPanel("SalePanel");
}

}  // namespace screens::shop::sale
