/*
 * Asks one question and runs at most one of the two steps its creator passed in. setPanel fills
 * the view made by the constructor and gives the answer buttons and the close button the same
 * handler, which leads to onPress. The first press wins: it marks the panel answered, runs the
 * step and asks for removal. onRemovedFromStage then drops the steps and destroys the view.
 */
#include "screens/lobby/challenge/ChallengeSaloonPanel.h"

#include "ui/gpu/FontAssets.h"

namespace screens::lobby::challenge {

using ui::gpu::TextContent;

ChallengeSaloonPanel::ChallengeSaloonPanel(frame::vos::UserPtr friendUser,
                                           frame::vos::SaloonPtr saloon,
                                           std::function<void()> accept,
                                           std::function<void()> refuse)
    : friend_(std::move(friendUser)),
      saloon_(std::move(saloon)),
      accept_(std::move(accept)),
      refuse_(std::move(refuse)) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    view_ = ui::gpu::GpuAbstractView::make<GpuChallengeView>(
        "challenge_saloon", TextContent::ofKey("challenge_saloon_title"));
    gpuView->contClip().addChild(view_);
}

void ChallengeSaloonPanel::setPanel() {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    // The panel owns the view that receives this handler, so a strong pointer here could keep the
    // two alive through each other.
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<ChallengeSaloonPanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    const std::string name = friend_ ? firstName(friend_->username.get()) : std::string();
    const std::string city = saloon_ ? saloon_->id.get() : std::string();
    if (friend_) {
        view_->initAvatars({{avatarRecord(*friend_), "player_right"}});
    }
    const platform::gpu::Rectangle body = view_->size();
    view_->getTextField(
        {body.x + 20, body.y + 110, body.width - 40, 70}, 26, 0xFFFFFF,
        TextContent::ofKey("challenge_saloon_body",
                           {{"name", name}, {"city", TextContent::ofKey(city).resolve()}}),
        ui::gpu::FontAssets::alertMessageFilters());
    view_->initStake(saloon_ ? saloon_->versusNoCooldownCoinsCost.get() : 0, body.y + 180);
    view_->initButtons({"yes", "no"}, handler);
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
}

void ChallengeSaloonPanel::onPress(const std::string& key) {
    if (answered_) {
        return;
    }
    // Set before the step runs, so a second press, even one made from inside the step, is ignored.
    answered_ = true;
    auto self = shared_from_this();
    // A copy, because a step that leads to onRemovedFromStage clears accept_ and refuse_ while it
    // is still running.
    std::function<void()> step = key == "yes" ? accept_ : refuse_;
    if (step) {
        step();
    }
    requestRemoval({pname()});
}

void ChallengeSaloonPanel::onRemovedFromStage() {
    // Releases whatever the steps captured now, even if something still holds the panel.
    accept_ = nullptr;
    refuse_ = nullptr;
    view_->destroy();
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::challenge
