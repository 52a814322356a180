// What the coin shop and the ticket shop share: the rows of the store's
// products of one type, and the purchase chain. A Buy press locks the rows
// and hides the close button, has the game server keep the player's data,
// buys through the store model, and after its "paymentSuccess" reloads the
// player's record before the success callback runs; "paymentFailed" unlocks
// the shop. The close button runs the fail callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bind/Subscription.h"
#include "platform/tween/Handle.h"
#include "screens/shop/store/GpuPurchaseView.h"
#include "services/store/ProductEvent.h"
#include "services/store/ProductsModel.h"
#include "ui/panels/Panel.h"

namespace screens::shop::store {

using ShopCallback = std::function<void()>;

// The values in which the two shops differ.
struct ShopKind {
    std::string design;
    std::string titleKey;
    std::string productType;
    std::string sound;
};

class PurchasePanel : public ui::panels::Panel {
public:
    // Seconds a purchase may wait for the game server's "storeUserData"
    // answer before the shop unlocks again; an error answer never calls back.
    static constexpr double PAYMENT_TIMEOUT = 3;

    PurchasePanel(services::store::ProductsModel& products, ShopKind kind,
                  ShopCallback successCallback, ShopCallback failCallback);

    GpuPurchaseView& view() const { return *view_; }
    bool isPurchasing() const { return purchasing_; }

    void setPanel() override;
    void onRemovedFromStage() override;
    void clickHandler(const std::string& key);

protected:
    // After a verified purchase, once the shop has asked for its removal.
    virtual void afterPurchase(const services::store::ProductVO& product) { (void)product; }
    services::store::ProductsModel& products() const { return products_; }

private:
    std::vector<std::shared_ptr<services::store::ProductVO>> listed() const;
    void buy(const std::string& id);
    void unlock();
    void onPaymentSuccess(services::store::ProductEvent& event);
    void onPaymentFailed();
    void playSound();

    services::store::ProductsModel& products_;
    ShopKind kind_;
    ShopCallback success_;
    ShopCallback fail_;
    std::shared_ptr<GpuPurchaseView> view_;
    bool purchasing_ = false;
    bool closing_ = false;
    // Between the Buy press and the game server's "storeUserData" answer.
    bool awaitingStore_ = false;
    // Numbers each Buy press, so that only the latest "storeUserData" reply
    // starts a purchase, even one that comes after the time-out.
    unsigned storeRequest_ = 0;
    platform::tween::Handle timeout_;
    platform::bind::SubscriptionBag storeEvents_;
};

}  // namespace screens::shop::store
