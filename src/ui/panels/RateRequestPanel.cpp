/*
 * Builds a popup whose large press area, row button and close button all feed one handler,
 * onPress, told apart by key. The constructor creates the body, setPanel adds the controls, and
 * onRemovedFromStage destroys them and drops the rating function.
 */
#include "ui/panels/RateRequestPanel.h"

#include <array>
#include <string_view>

#include "ui/gpu/UiContext.h"

namespace ui::panels {

using ui::gpu::TextContent;

RateRequestPanel::RateRequestPanel(std::function<void()> rateGame)
    : rateGame_(std::move(rateGame)) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<ui::popup::GpuAlertView>(
        "alert_likeUs", TextContent::ofKey("like_title"), TextContent::ofKey("like_body"));
    gpuView->contClip().addChild(view_);
}

std::string RateRequestPanel::buttonLabel() {
    static constexpr std::array<std::string_view, 10> LIKE_WORDS{
        "GEFÄLLT MIR", "ΜΟΥ ΑΡΈΣΕΙ",   "LIKE",   "ME GUSTA", "J'AIME",
        "MI PIACE",    "VIND IK LEUK", "CURTIR", "GILLA",    "BEĞEN"};
    std::string label = ui::gpu::UiContext::translate("like_button");
    // The match is exact, case included: a translation "LIKE" gives "RATE", while "Like" is
    // returned unchanged.
    for (std::string_view word : LIKE_WORDS) {
        if (label == word) {
            return "RATE";
        }
    }
    return label;
}

void RateRequestPanel::setPanel() {
    // The handler holds a weak pointer because the panel owns the controls that hold the handler;
    // a shared one would form a cycle.
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<RateRequestPanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    std::string label = buttonLabel();
    view_->updateMessageSize({0, 155, 0, 40});
    platform::gpu::Rectangle body = view_->size();
    pressArea_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        "like_button", ui::controls::ButtonArt{}, handler, static_cast<int>(body.width),
        static_cast<int>(body.height - 60));
    // The top 60 units stay free of the press area: a body 390 high gets an area 330 high, from y
    // 60 to 390.
    pressArea_->setY(60);
    view_->addChild(pressArea_);
    auto row = view_->initButtons({""}, handler);
    if (row && row->label() != nullptr) {
        row->label()->setText(label);
    }
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
}

void RateRequestPanel::onPress(const std::string& key) {
    // Keeps the panel alive to the end of this method, even if the calls below release its last
    // other owner.
    auto self = shared_from_this();
    if (key != "close" && rateGame_) {
        // A copy is called because onRemovedFromStage clears rateGame_, which could otherwise
        // destroy the function while it runs.
        std::function<void()> rate = rateGame_;
        rate();
    }
    requestRemoval({pname()});
}

void RateRequestPanel::onRemovedFromStage() {
    if (pressArea_) {
        pressArea_->destroy();
    }
    view_->destroy();
    rateGame_ = nullptr;
    Panel::onRemovedFromStage();
}

}  // namespace ui::panels
