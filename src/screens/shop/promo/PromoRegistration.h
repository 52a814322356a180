// Registers the cross-promotion popup with the panel factory under
// "PromotionPanel", with the link opener and platform name it needs.
#pragma once

#include "screens/shop/promo/PromotionPanel.h"

namespace screens::shop::promo {

void registerPromo(PromotionServices services);

}  // namespace screens::shop::promo
