/*
 * Runs the offer from opening to removal. The constructor makes the view, initialize listens for
 * payment outcomes, and setPanel prepares the package and starts the zoom in. onClick then either
 * closes the offer or starts a purchase, whose outcome comes back through onPayment. purchasing_
 * and closing_ decide which clicks and payments count. Callbacks that may outlive the panel test a
 * watch on alive_ before they touch it.
 */
#include "screens/shop/sale/SalePanel.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "frame/vos/LaunchParams.h"
#include "platform/debug/Log.h"
#include "services/store/ProductEvent.h"

namespace screens::shop::sale {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using services::store::ProductEvent;

namespace {
// Limits each comma-separated value of the launch parameter, not the whole text, and counts in
// bytes.
constexpr std::size_t MAX_VALUE_LENGTH = 16;

void playBuySound(platform::mvc::EventDispatcher& dispatcher) {
    frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           std::string(frame::sound::Sounds::BUY_COINS));
    dispatcher.dispatchEvent(sound);
}
}  // namespace

std::vector<std::string> SalePanel::defaultPackage() {
    return {"3", "7000", "9.99", "1.99"};
}

SalePanel::SalePanel(SaleStore& store, std::function<bool()> promotionReady,
                     platform::gpu::Point start)
    : store_(store), promotionReady_(std::move(promotionReady)), start_(start) {
    drawBackground = true;
    isCascadeAllowed = true;
    isOverEverything = true;
    defaultTransitionType = TRANSITION_NONE;
    // The closures copy this watch next to the raw pointer, because the pointer alone can't tell
    // whether the panel is still in use.
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    view_ = ui::gpu::GpuAbstractView::make<GpuSaleView>(
        [this, alive](const std::string& key) {
            if (alive) {
                onClick(key);
            }
        },
        gpuView, start_);
    gpuView->contClip().addChild(view_);
    gpuView->setHeader("sale_title", [this, alive](const std::string& key) {
        if (alive) {
            onClick(key);
        }
    });
    // The list is requested at construction, ahead of prepareLots, which reads the price from it.
    store_.loadProductsIfNeeded();
}

void SalePanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void SalePanel::initialize() {
    Panel::initialize();
    if (dispatcher == nullptr) {
        return;
    }
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    // One listener is added per outcome, each with its own copy of success. An event that is not a
    // ProductEvent yields an empty product id, which onPayment does not accept as a purchase.
    for (bool success : {true, false}) {
        payments_.add(dispatcher->listen(
            success ? ProductEvent::PAYMENT_SUCCESS : ProductEvent::PAYMENT_FAILED,
            [this, alive, success](platform::mvc::Event& event) {
                if (!alive) {
                    return;
                }
                auto* product = dynamic_cast<ProductEvent*>(&event);
                onPayment(success, product != nullptr ? product->productId : std::string());
            }));
    }
}

void SalePanel::prepareLots() {
    if (gameModel_ == nullptr) {
        return;
    }
    // A package of four values already in the model is kept as it is, so a later opening skips the
    // parsing and renews just the price.
    std::vector<std::string> package = gameModel_->newComerPackage.get();
    if (package.size() != 4) {
        // The launch parameter is read once per run.
        const auto params = gameModel_->launchParams.get();
        package.clear();
        const std::string text = params ? params->newcomersPackage : std::string();
        std::size_t start = 0;
        // Splits at commas: for "3,7000,9.99,1.99" start moves through 0, 2, 7 and 12. The <= lets
        // a trailing comma yield one last empty value, so "3,7000,9.99," still counts as four.
        while (!text.empty() && start <= text.size()) {
            std::size_t comma = text.find(',', start);
            package.push_back(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)
                    .substr(0, MAX_VALUE_LENGTH));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        // Any other count falls back to the default package, which also guarantees that index 3
        // exists for the price below.
        if (package.size() != 4) {
            package = defaultPackage();
        }
    }
    // The price shown is always the store's.
    package[3] = store_.priceDisplay(PRODUCT_ID);
    gameModel_->newComerPackage = package;
}

void SalePanel::setPanel() {
    if (dispatcher != nullptr) {
        playBuySound(*dispatcher);
        WorldEvent persist(WorldEvent::PERSIST_DATA);
        dispatcher->dispatchEvent(persist);
    }
    // Must precede initLots, which is given the package that this call stores in the model.
    // Without a model the view receives an empty package and shows blank texts.
    prepareLots();
    view_->initLots(gameModel_ != nullptr ? gameModel_->newComerPackage.get()
                                          : std::vector<std::string>{});
}

void SalePanel::onClick(const std::string& key) {
    // Once the zoom out has begun, clicks are ignored, so close can't be started twice from here.
    if (closing_) {
        return;
    }
    // Every key other than "buy_now" is a request to close, refused while a purchase is running.
    if (key != "buy_now") {
        if (!purchasing_) {
            close(false);
        }
        return;
    }
    if (purchasing_) {
        return;
    }
    // Set before the event goes out, so that an outcome arriving during the dispatch is already
    // recognised as this offer's.
    purchasing_ = true;
    view_->setLockButton(false);
    gpuView->setHideCloseBtn(false);
    if (dispatcher == nullptr) {
        return;
    }
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    // The purchase starts from the event's callback rather than after the dispatch, so it waits
    // for the storing step. The panel may be gone by then, hence the watch.
    WorldEvent keep(WorldEvent::STORE_USER_DATA, {}, [this, alive] {
        if (alive) {
            store_.purchaseProduct(PRODUCT_ID);
        }
    });
    dispatcher->dispatchEvent(keep);
}

void SalePanel::onPayment(bool success, const std::string& productId) {
    if (!purchasing_) {
        return;
    }
    // Both outcomes release the lock, which lets the player try again after a failed payment.
    purchasing_ = false;
    view_->setLockButton(true);
    gpuView->setHideCloseBtn(true);
    if (!success || productId.empty() || dispatcher == nullptr) {
        return;  // the offer stays open
    }
    WorldEvent reload(WorldEvent::GET_DB_INFO);
    dispatcher->dispatchEvent(reload);
    playBuySound(*dispatcher);
    if (gameModel_ != nullptr && gameModel_->launchParams.get()) {
        gameModel_->launchParams.get()->introPackageOn = false;
    }
    close(true);
}

void SalePanel::close(bool afterPurchase) {
    // Set before the transition, since that may run its callback immediately when there is no
    // tween engine.
    closing_ = true;
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    view_->transition([this, alive, afterPurchase] {
        if (!alive || dispatcher == nullptr) {
            return;
        }
        if (afterPurchase) {
            // The cross-promotion follows a verified purchase when it can open.
            frame::core::events::PanelRequest promo;
            promo.descriptor = {{"panel", "PromotionPanel"}};
            // Asked after the zoom out, so the answer reflects the state at that moment and not at
            // the time of payment.
            if (promotionReady_()) {
                UIEvent open(UIEvent::ADD_PANEL, promo);
                dispatcher->dispatchEvent(open);
            }
        }
        requestRemoval({pname()});
    });
}

void SalePanel::onRemovedFromStage() {
    // Renewing the token first turns the watches handed out earlier false, so a late callback from
    // the store or the tween does nothing. The view goes before the base class does its own
    // removal.
    alive_.renew();
    payments_.clear();
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    Panel::onRemovedFromStage();
}

}  // namespace screens::shop::sale
