// The newcomer offer: a one-time package of tickets and coins sold at the
// store's price of product "4000", grown out of the lobby's sale button. A
// purchase runs the shops' chain: the game server keeps the player's data,
// the store buys and has the purchase verified, and the player's record is
// reloaded; the offer credits nothing itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Point.h"
#include "platform/mvc/OwnerToken.h"
#include "screens/shop/sale/GpuSaleView.h"
#include "screens/shop/sale/SaleStore.h"
#include "ui/panels/Panel.h"

namespace screens::shop::sale {

class SalePanel : public ui::panels::Panel {
public:
    static constexpr const char* PRODUCT_ID = "4000";

    // The package shown without the launch parameter: tickets, coins, a carried value, a price.
    static std::vector<std::string> defaultPackage();

    // promotionReady: whether the cross-promotion popup can follow a purchase.
    SalePanel(SaleStore& store, std::function<bool()> promotionReady, platform::gpu::Point start);
    std::string_view className() const override { return "SalePanel"; }

    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void onClick(const std::string& key);

    GpuSaleView* view() const { return view_.get(); }

private:
    void prepareLots();
    void onPayment(bool success, const std::string& productId);
    void close(bool afterPurchase);

    SaleStore& store_;
    std::function<bool()> promotionReady_;
    platform::gpu::Point start_;
    frame::models::GameModel* gameModel_ = nullptr;  // not owned
    std::shared_ptr<GpuSaleView> view_;
    platform::bind::SubscriptionBag payments_;
    bool closing_ = false;
    // Set from BUY NOW until this offer's purchase has an outcome: a payment
    // event of a purchase started elsewhere (a shop) is not this offer's.
    bool purchasing_ = false;
    platform::mvc::OwnerToken alive_;
};

}  // namespace screens::shop::sale
