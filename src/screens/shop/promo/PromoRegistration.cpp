/*
 * Hands the factory a maker that builds a new panel for each request from its own copy of the
 * services.
 */
#include "screens/shop/promo/PromoRegistration.h"

#include <stdexcept>

#include "ui/panels/PanelFactory.h"

namespace screens::shop::promo {

void registerPromo(PromotionServices services) {
    // Refused here because onClick calls openUrl without testing it, and calling an empty
    // std::function throws.
    if (!services.openUrl || !services.platform) {
        throw std::invalid_argument("the cross-promotion popup needs a link opener and a platform");
    }
    ui::panels::PanelFactory::registerPanel("PromotionPanel",
                                            [services](const frame::core::events::PanelRequest&) {
                                                return std::make_shared<PromotionPanel>(services);
                                            });
}

void unregisterPromo() {
    ui::panels::PanelFactory::unregisterPanel("PromotionPanel");
    PromotionPanel::resetStatics();
}

}  // namespace screens::shop::promo
