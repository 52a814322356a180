/*
 * Gives the factory one maker per panel name. Each maker runs at a panel request and builds a
 * fresh panel from the long-lived services and, where it needs them, the request's callbacks or
 * descriptor. unregisterShop takes the same names out again.
 */
#include "screens/shop/registration/ShopRegistration.h"

#include "screens/shop/results/PvPLosePanel.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "screens/shop/store/PurchaseCashPanel.h"
#include "screens/shop/store/PurchaseCoinsPanel.h"
#include "ui/panels/PanelFactory.h"

namespace screens::shop {

using frame::core::events::PanelRequest;
using ui::panels::Panel;
using ui::panels::PanelFactory;

namespace {

// unregisterShop walks this list, so a panel registered below needs its name here too, or its
// maker stays in the factory with its pointers to the services.
constexpr const char* PANELS[] = {"PurchaseCoinsPanel", "PurchaseCashPanel", "PvPResultPanel",
                                  "PvPLosePanel"};

}  // namespace

void registerShop(const ShopServices& services) {
    // The makers capture these pointers by value. Capturing the services parameter by reference
    // would leave them dangling once a temporary ShopServices is gone.
    services::store::ProductsModel* products = &services.products;
    frame::models::GameModel* model = &services.gameModel;
    results::ResultShare* share = &services.share;
    PanelFactory::registerPanel("PurchaseCoinsPanel",
                                [products](const PanelRequest& request) -> std::shared_ptr<Panel> {
                                    return std::make_shared<store::PurchaseCoinsPanel>(
                                        *products, request.buttonCallback, request.closeCallback);
                                });
    PanelFactory::registerPanel("PurchaseCashPanel",
                                [products](const PanelRequest& request) -> std::shared_ptr<Panel> {
                                    return std::make_shared<store::PurchaseCashPanel>(
                                        *products, request.buttonCallback, request.closeCallback);
                                });
    PanelFactory::registerPanel(
        "PvPResultPanel", [model, share](const PanelRequest& request) -> std::shared_ptr<Panel> {
            auto logout = request.descriptor.find("logout");
            // Only a real boolean true counts: a missing entry, false or the text "true" gives
            // false. The type test must come before get<bool>, which throws on other types.
            const bool left =
                logout != request.descriptor.end() && logout->is_boolean() && logout->get<bool>();
            return std::make_shared<results::PvPResultPanel>(*share, left, model);
        });
    PanelFactory::registerPanel("PvPLosePanel",
                                [model, share](const PanelRequest&) -> std::shared_ptr<Panel> {
                                    return std::make_shared<results::PvPLosePanel>(*share, model);
                                });
}

void unregisterShop() {
    for (const char* name : PANELS) {
        PanelFactory::unregisterPanel(name);
    }
}

}  // namespace screens::shop
