/*
 * Passes the lobby's question on to the panel's static rotation, holding no state.
 */
#include "screens/shop/promo/PromotionReadiness.h"

#include "screens/shop/promo/PromotionPanel.h"

namespace screens::shop::promo {

bool PromotionReadiness::isPromoDataReady() const {
    return PromotionPanel::isPromoDataReady();
}

}  // namespace screens::shop::promo
