/*
 * Shows the current saloon's picture and follows two model values, the current saloon and the old
 * one that is set during an unlock. Both setters lead to update, which holds the picture back
 * while the model still has an old saloon. The bindings live from setPanel until the panel is
 * removed.
 */
#include "screens/lobby/BackgroundsPanel.h"

#include "platform/mvc/Injector.h"

namespace screens::lobby {

BackgroundsPanel::BackgroundsPanel(LobbyServices services) {
    isStatic = true;
    isCascadeAllowed = true;
    disableBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<GpuBackgroundsView>(std::move(services.pictures));
}

void BackgroundsPanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void BackgroundsPanel::setPanel() {
    if (gpuView && view_) {
        gpuView->addChild(view_);
    }
    if (gameModel_ == nullptr) {
        return;
    }
    bindings_.add(gameModel_->currentSaloon.bind(
        [this](const frame::vos::SaloonPtr& saloon) { setCurrentSaloon(saloon); }));
    bindings_.add(gameModel_->oldSaloon.bind(
        [this](const frame::vos::SaloonPtr& saloon) { setOldSaloon(saloon); }));
}

void BackgroundsPanel::setCurrentSaloon(const frame::vos::SaloonPtr& saloon) {
    if (saloon == currentSaloon_) {
        return;
    }
    currentSaloon_ = saloon;
    update();
}

void BackgroundsPanel::setOldSaloon(const frame::vos::SaloonPtr& saloon) {
    if (saloon == oldSaloon_) {
        return;
    }
    // Only the clearing of the old saloon redraws. The saloon stored by setCurrentSaloon during
    // the unlock, when update returned early, is shown at this point.
    oldSaloon_ = saloon;
    if (!saloon) {
        update();
    }
}

void BackgroundsPanel::update() {
    // After an unlock the old picture stays until the next carousel has
    // played the unlock and cleared oldSaloon.
    if (gameModel_ == nullptr || gameModel_->oldSaloon.get() || !view_) {
        return;
    }
    view_->setBackground(currentSaloon_);
}

void BackgroundsPanel::setShow(bool show) {
    // view_ is kept after onRemovedFromStage destroys it, so a null test alone would not be enough
    // here.
    if (!view_ || view_->isDestroyed() || !gpuView) {
        return;
    }
    if (show) {
        gpuView->addChild(view_);
    } else {
        view_->removeFromParent();
    }
}

void BackgroundsPanel::removePanel(int type) {
    bindings_.clear();
    Panel::removePanel(type);
}

void BackgroundsPanel::onRemovedFromStage() {
    // Dropping the bindings first keeps model changes from reaching a destroyed view.
    bindings_.clear();
    if (view_) {
        view_->destroy();
    }
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby
