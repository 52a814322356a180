#include "screens/shop/store/PurchasePanel.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::store {

using frame::core::events::WorldEvent;
using services::store::ProductEvent;

PurchasePanel::PurchasePanel(services::store::ProductsModel& products, ShopKind kind,
                             ShopCallback successCallback, ShopCallback failCallback)
    : products_(products),
      kind_(std::move(kind)),
      success_(successCallback ? std::move(successCallback) : [] {}),
      fail_(failCallback ? std::move(failCallback) : [] {}) {
    drawBackground = true;
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    defaultTransitionType = TRANSITION_FADE;
    view_ = ui::gpu::GpuAbstractView::make<GpuPurchaseView>(
        kind_.design, ui::gpu::TextContent::ofKey(kind_.titleKey));
    gpuView->contClip().addChild(view_);
    if (!products_.productsLoaded() && !products_.productsPending()) {
        products_.loadMobileProducts();
    }
}

std::vector<std::shared_ptr<services::store::ProductVO>> PurchasePanel::listed() const {
    return kind_.productType == services::store::ProductVO::CASH_TYPE ? products_.cashProducts()
                                                                      : products_.coinsProducts();
}

void PurchasePanel::setPanel() {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<PurchasePanel>(weak.lock())) {
            alive->clickHandler(key);
        }
    };
    // The close button sits in the header's corner; the rows are built from
    // the list of this moment and are not rebuilt when prices arrive later.
    platform::gpu::Point corner = view_->getCloseBtnCrd();
    view_->initLots(listed(), handler);
    if (dispatcher != nullptr) {
        storeEvents_.add(
            dispatcher->listen(ProductEvent::PAYMENT_SUCCESS, [weak](platform::mvc::Event& event) {
                auto alive = std::static_pointer_cast<PurchasePanel>(weak.lock());
                auto* payment = dynamic_cast<ProductEvent*>(&event);
                if (alive && payment != nullptr) {
                    alive->onPaymentSuccess(*payment);
                }
            }));
        storeEvents_.add(
            dispatcher->listen(ProductEvent::PAYMENT_FAILED, [weak](platform::mvc::Event&) {
                if (auto alive = std::static_pointer_cast<PurchasePanel>(weak.lock())) {
                    alive->onPaymentFailed();
                }
            }));
    }
    playSound();
    if (dispatcher != nullptr) {
        WorldEvent persist(WorldEvent::PERSIST_DATA);
        dispatcher->dispatchEvent(persist);
    }
    // The header is made at the view's first stage step; the corner is known then.
    if (corner.x == 0 && corner.y == 0) {
        corner = view_->getCloseBtnCrd();
    }
    gpuView->setCloseBtn(*view_, {corner.x - 12, corner.y}, handler);
}

void PurchasePanel::clickHandler(const std::string& key) {
    auto keep = shared_from_this();
    if (key == "close") {
        if (purchasing_ || closing_) {
            return;
        }
        closing_ = true;
        ShopCallback fail = fail_;
        fail();
        requestRemoval({pname()});
        return;
    }
    buy(key);
}

void PurchasePanel::buy(const std::string& id) {
    if (purchasing_ || closing_ || dispatcher == nullptr) {
        return;
    }
    auto product = products_.getProductById(id);
    if (!product || !product->active) {
        return;
    }
    purchasing_ = true;
    awaitingStore_ = true;
    view_->setLockButton(true);
    gpuView->setHideCloseBtn(false);
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    if (auto* tweens = ui::gpu::UiContext::services().tweens) {
        timeout_ = tweens->delayedCall(PAYMENT_TIMEOUT,
                                       [weak] {
                                           auto alive =
                                               std::static_pointer_cast<PurchasePanel>(weak.lock());
                                           if (alive && alive->awaitingStore_) {
                                               alive->unlock();
                                           }
                                       },
                                       {&owner()});
    }
    const unsigned request = ++storeRequest_;
    WorldEvent store(WorldEvent::STORE_USER_DATA, {}, [weak, id, request] {
        auto alive = std::static_pointer_cast<PurchasePanel>(weak.lock());
        // A shop that has gone or is closing buys nothing, and a reply to an
        // earlier press gives way to the latest one. A reply that comes after
        // the time-out has unlocked the rows still buys: the player pressed Buy
        // and the game server has kept the data, so the shop locks again.
        if (!alive || alive->closing_ || request != alive->storeRequest_) {
            return;
        }
        if (alive->purchasing_ && !alive->awaitingStore_) {
            return;
        }
        alive->timeout_.cancel();
        alive->awaitingStore_ = false;
        alive->purchasing_ = true;
        alive->view_->setLockButton(true);
        alive->gpuView->setHideCloseBtn(false);
        alive->products_.purchaseProduct(id);
    });
    dispatcher->dispatchEvent(store);
}

void PurchasePanel::unlock() {
    timeout_.cancel();
    awaitingStore_ = false;
    purchasing_ = false;
    view_->setLockButton(false);
    if (gpuView) {
        gpuView->setHideCloseBtn(true);
    }
}

void PurchasePanel::onPaymentSuccess(ProductEvent& event) {
    // Only the shop that started the purchase answers its outcome.
    if (!purchasing_) {
        return;
    }
    auto keep = shared_from_this();
    unlock();
    if (event.productId.empty()) {
        return;
    }
    closing_ = true;
    view_->setLockButton(true);
    gpuView->setHideCloseBtn(false);
    auto product = products_.getProductById(event.productId);
    ShopCallback success = std::exchange(success_, [] {});
    platform::mvc::EventDispatcher* core = dispatcher;
    WorldEvent reload(WorldEvent::GET_DB_INFO, {}, [success] { success(); });
    core->dispatchEvent(reload);
    playSound();
    requestRemoval({pname()});
    if (product) {
        afterPurchase(*product);
    }
}

void PurchasePanel::onPaymentFailed() {
    if (!purchasing_) {
        return;
    }
    unlock();
}

void PurchasePanel::playSound() {
    if (dispatcher == nullptr) {
        return;
    }
    frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           kind_.sound);
    dispatcher->dispatchEvent(sound);
}

void PurchasePanel::onRemovedFromStage() {
    timeout_.cancel();
    storeEvents_.clear();
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace screens::shop::store
