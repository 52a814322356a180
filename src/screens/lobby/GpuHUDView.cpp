/*
 * Lays the coin, cash and level boxes in a row and fills them from the game model. initControls
 * has to come first, since it stores the model and creates the boxes; before it, update and
 * updateXP return without effect. update writes the two balances, while updateXP writes the level
 * and passes the result of xpState to the bar and its hint. redraw fits the row to the stage and
 * can be repeated after a size change.
 */
#include "screens/lobby/GpuHUDView.h"

#include <algorithm>
#include <cmath>

#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::gpu::GpuAbstractView;
using ui::gpu::UiContext;

void GpuHUDView::initControls(frame::models::GameModel& model, OnClick onClick) {
    model_ = &model;
    coinIndicator_ = GpuAbstractView::make<GpuHudIndicatorAdded>("Coins", onClick);
    coinIndicator_->setPosition(0, 2);
    cashIndicator_ = GpuAbstractView::make<GpuHudIndicatorAdded>("Cash", onClick);
    cashIndicator_->setPosition(240, 2);
    xpIndicator_ = GpuAbstractView::make<GpuHudXpIndicator>("Xp");
    xpIndicator_->setPosition(480, 2);
    addChild(coinIndicator_);
    addChild(cashIndicator_);
    addChild(xpIndicator_);
    redraw();
}

void GpuHUDView::redraw() {
    if (isDestroyed()) {
        return;
    }
    // The width has to be measured unscaled, or a second portrait redraw would start from the
    // already scaled row. A row 715 wide on a stage 360 wide gets 360 / 720 = 0.5.
    setScale(1);
    const float width = this->width();
    if (UiContext::isPortrait()) {
        setScale(UiContext::stageWidth() / (width + 5));
        setX(3);
    } else {
        setX((UiContext::stageWidth() - width) / 2);
    }
    setY(0);
}

void GpuHUDView::update() {
    if (!model_ || !model_->player.get() || !coinIndicator_) {
        return;
    }
    const auto& player = *model_->player.get();
    coinIndicator_->setValue(std::to_string(player.coins.get()));
    cashIndicator_->setValue(std::to_string(player.cash.get()));
}

// With thresholds 0, 100, 300 and both xp values at 150, the span is 100 to 300 and the fraction
// 0.25; 1 + 24.75 rounds to 26 percent, and 150 xp are left to the next level.
GpuHUDView::XpState GpuHUDView::xpState(const std::vector<double>& thresholds, double xp,
                                        double playerXp) {
    XpState state;
    if (thresholds.size() < 2) {
        // A table without a level span shows an empty bar and asks for nothing.
        return state;
    }
    std::size_t k = 0;
    // Keeps the last threshold not above xp, which is the current level only if the table ascends.
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (thresholds[i] <= xp) {
            k = i;
        }
    }
    // The cap keeps the index inside the table: at the last threshold the final span is used again
    // and the bar is full. With two entries or more it is at least 1, so the one before it exists.
    const std::size_t j = std::min(k + 1, thresholds.size() - 1);
    const double next = thresholds[j];
    const double prev = thresholds[j - 1];
    const double span = next - prev;
    // Two equal thresholds give a full bar instead of a division by zero. An xp below the first
    // threshold makes the fraction negative, which the next line raises to 0, so the bar shows 1
    // percent.
    const double fraction = span > 0 ? std::min(1.0, (xp - prev) / span) : 1.0;
    state.percent = static_cast<int>(std::floor(1 + 99 * std::max(0.0, fraction) + 0.5));
    // Counts from the player's own xp while the bar follows the xp passed in, so the two can
    // differ.
    state.xpToNext = static_cast<long long>(std::llround(next - playerXp));
    return state;
}

void GpuHUDView::updateXP(double xp) {
    if (!model_ || !model_->player.get() || !xpIndicator_) {
        return;
    }
    const auto& player = *model_->player.get();
    xpIndicator_->setValue(std::to_string(player.level.get()));
    const XpState state = xpState(model_->playerLevels.get(), xp, player.xp.get());
    xpIndicator_->setProgress(state.percent);
    xpIndicator_->updateHint("xp_tooltip", {{"xp", std::to_string(state.xpToNext)},
                                            {"level", std::to_string(player.level.get() + 1)}});
}

void GpuHUDView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    for (const auto& box : {std::static_pointer_cast<GpuHudIndicator>(coinIndicator_),
                            std::static_pointer_cast<GpuHudIndicator>(cashIndicator_),
                            std::static_pointer_cast<GpuHudIndicator>(xpIndicator_)}) {
        // The boxes are null if initControls never ran.
        if (box) {
            box->destroy();
        }
    }
    model_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby
