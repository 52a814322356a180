#include "screens/shop/store/PurchaseCoinsPanel.h"

#include "frame/sound/Sounds.h"

namespace screens::shop::store {

PurchaseCoinsPanel::PurchaseCoinsPanel(services::store::ProductsModel& products,
                                       ShopCallback successCallback, ShopCallback failCallback)
    : PurchasePanel(products,
                    {"buyCoins", "add_coins_title", services::store::ProductVO::COINS_TYPE,
                     frame::sound::Sounds::BUY_COINS},
                    std::move(successCallback), std::move(failCallback)) {}

}  // namespace screens::shop::store
