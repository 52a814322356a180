/*
 * Puts an alert together around a GpuAlertView and turns its presses into callbacks. The
 * constructor creates the view, inject() fetches the game model, and setPanel() adds the buttons,
 * so injection has to come first for the design that counts saloons. A press reaches onPress(),
 * which runs one callback and then requests removal; onRemovedFromStage() destroys the view and
 * drops the callbacks.
 */
#include "ui/panels/AlertPanel.h"

#include <algorithm>

#include "platform/mvc/Injector.h"
#include "ui/gpu/GpuAbstractView.h"
#include "ui/gpu/UiContext.h"

namespace ui::panels {

using ui::gpu::GpuAbstractView;
using ui::gpu::UiContext;

AlertPanel::AlertPanel(ui::gpu::TextContent title, ui::gpu::TextContent message,
                       std::string buttonKey, PanelCallback closeCallback,
                       PanelCallback buttonCallback, std::string design, std::string closeKey,
                       bool disableButtons)
    : closeCallback_(std::move(closeCallback)),
      buttonCallback_(std::move(buttonCallback)),
      buttonKey_(std::move(buttonKey)),
      design_(std::move(design)),
      closeKey_(std::move(closeKey)) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = GpuAbstractView::make<ui::popup::GpuAlertView>(design_, std::move(title),
                                                           std::move(message));
    view_->disableButtons = disableButtons;
    gpuView->contClip().addChild(view_);
}

void AlertPanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

ui::controls::KeyCallback AlertPanel::pressHandler() {
    // The panel owns the view that receives this handler, so a shared pointer here could make a
    // cycle that keeps both alive. A press that comes after the panel is gone does nothing.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    return [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<AlertPanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
}

void AlertPanel::initButtons(const std::vector<ui::popup::ButtonItem>& items, float offsetY) {
    view_->initButtons(items, pressHandler(), offsetY);
}

void AlertPanel::setPanel() {
    std::vector<ui::popup::ButtonItem> items;
    // The close key's button comes first in the row. An empty key adds no button, so two empty
    // keys give an empty row.
    if (!closeKey_.empty()) {
        items.emplace_back(closeKey_);
    }
    if (!buttonKey_.empty()) {
        items.emplace_back(buttonKey_);
    }
    initButtons(items);
    // These two designs get no close button, which leaves the row buttons to answer them.
    if (design_ != "alert_endGame" && design_ != "opponentLeft") {
        gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), pressHandler());
    }
    if (design_ == "alert_unlockCity") {
        // The number of opened saloons picks the picture: three opened give "c3", and none, or no
        // game model, give "c0". Null entries are skipped.
        int opened = 0;
        if (gameModel_ != nullptr) {
            for (const auto& saloon : gameModel_->saloons.get()) {
                if (saloon && saloon->opened.get()) {
                    ++opened;
                }
            }
        }
        auto texture = UiContext::texture("c" + std::to_string(opened))
                           .value_or(UiContext::colorTexture(0xFFFFFFFF));
        cityPicture_ = platform::gpu::Image::create(texture);
        cityPicture_->setName("c" + std::to_string(opened));
        platform::gpu::Texture frameArt =
            UiContext::texture("LbItemFrame0000").value_or(UiContext::colorTexture(0x00000000));
        // At most 20 and at most a third of either side, so the stretched middle keeps a positive
        // size: a frame of 45 x 90 gets an inset of 15 and a middle of 15 x 60.
        float inset = std::min({20.0f, frameArt.width() / 3, frameArt.height() / 3});
        cityFrame_ = platform::gpu::NineSliceImage::create(
            frameArt, {inset, inset, frameArt.width() - 2 * inset, frameArt.height() - 2 * inset});
        cityFrame_->setSize(cityPicture_->width(), cityPicture_->height());
        cityPicture_->setPosition(30, 190);
        cityFrame_->setPosition(30, 190);
        view_->addChild(cityPicture_);
        view_->addChild(cityFrame_);
        view_->updateMessageSize({0, 130, 0, 60});
    }
}

void AlertPanel::onPress(const std::string& key) {
    // Keeps the panel alive in case the callback drops the last other reference to it. The
    // callback is copied too, as onRemovedFromStage() clears the members.
    auto self = shared_from_this();
    PanelCallback run;
    // The close button and the close key share one callback, and the close key wins if both keys
    // are equal. Any other key runs the button callback or, without one, the close callback, so an
    // alert given just a close callback still answers its button.
    if (key == "close" || (!closeKey_.empty() && key == closeKey_)) {
        run = closeCallback_;
    } else {
        run = buttonCallback_ ? buttonCallback_ : closeCallback_;
    }
    if (run) {
        run();
    }
    // Requested after the callback, and also when there was none to run.
    requestRemoval({pname()});
}

void AlertPanel::onRemovedFromStage() {
    // The frame is created together with the picture, so one check covers both.
    if (cityPicture_) {
        cityPicture_->removeFromParent();
        cityFrame_->removeFromParent();
    }
    view_->destroy();
    // Releases whatever the callbacks captured, even if the panel object itself lives on.
    closeCallback_ = nullptr;
    buttonCallback_ = nullptr;
    Panel::onRemovedFromStage();
}

// Passes no close key, so its row holds at most one button.
ConnectionLostPanel::ConnectionLostPanel(ui::gpu::TextContent title, ui::gpu::TextContent message,
                                         std::string buttonKey, PanelCallback closeCallback,
                                         PanelCallback buttonCallback)
    : AlertPanel(std::move(title), std::move(message), std::move(buttonKey),
                 std::move(closeCallback), std::move(buttonCallback), "alert_connectionLost") {
    isOverEverything = true;
}

}  // namespace ui::panels
