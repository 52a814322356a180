// Registers the cross-promotion popup with the panel factory under
// "PromotionPanel", with the link opener and platform name it needs.
#pragma once

#include "screens/shop/promo/PromotionPanel.h"

namespace screens::shop::promo {

void registerPromo(PromotionServices services);
// Takes the maker out of the panel factory and drops the rotation.
void unregisterPromo();

}  // namespace screens::shop::promo
