#include "screens/shop/store/PurchaseCashPanel.h"

#include <cmath>

#include "frame/sound/Sounds.h"
#include "services/stats/Stats.h"

namespace screens::shop::store {

namespace {
constexpr std::int32_t TICKETS_PURCHASED = 3;
}

PurchaseCashPanel::PurchaseCashPanel(services::store::ProductsModel& products,
                                     ShopCallback successCallback, ShopCallback failCallback)
    : PurchasePanel(products,
                    {"buyCash", "add_cash_title", services::store::ProductVO::CASH_TYPE,
                     frame::sound::Sounds::BUY_TICKETS},
                    std::move(successCallback), std::move(failCallback)) {}

void PurchaseCashPanel::afterPurchase(const services::store::ProductVO& product) {
    services::stats::Stats::ticketAdd(
        std::to_string(static_cast<long long>(std::llround(product.award))), TICKETS_PURCHASED);
}

}  // namespace screens::shop::store
