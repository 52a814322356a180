/*
 * Builds a result popup from parts that callers add: reward rows, a tournament block, avatar cards
 * and mascot pictures, the first three placed by the body width that BaseView gives for the asset.
 * redraw measures the result and fits it to the stage by scaling this view and moving its parent.
 * destroy ends the parts the view keeps before it calls the base class.
 */
#include "screens/shop/results/GpuResultPopupView.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/NineSliceImage.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"
#include "ui/popup/BaseView.h"

namespace screens::shop::results {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

struct RowLook {
    const char* icon;
    std::uint32_t color;
};

// Each key but "xp" and "tickets" gets the coin look, so "coins" needs no case and an unknown key
// still has an icon name.
RowLook lookOf(const std::string& key) {
    if (key == "xp") {
        return {"IconXp0000", 0xFFE429};
    }
    if (key == "tickets") {
        return {"IconTicket0000", 0x00CC00};
    }
    return {"IconCoin0000", 0xFFCC66};
}

// The columns lie side by side: label from 0 to 200, icon to 250, value to 450.
constexpr float LABEL_WIDTH = 200;
constexpr float ICON_COLUMN = 50;
constexpr float VALUE_WIDTH = 200;
constexpr float TEXT_SIZE = 40;

}  // namespace

std::string RewardRow::text() const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

GpuResultPopupView::GpuResultPopupView(std::string assetName)
    : GpuPopupView(std::move(assetName)) {}

void GpuResultPopupView::redraw() {
    if (isDestroyed()) {
        return;
    }
    // Back to scale 1 before measuring, or the earlier fit would feed into the new one. The
    // tournament block is redrawn before the measuring too, so that the bounds take in its new
    // layout.
    setScale(1);
    if (tournamentBlock_) {
        tournamentBlock_->redraw();
    }
    const platform::gpu::Rectangle box = bounds();
    // At least 1, so that an empty view does not cause a division by zero.
    const float width = std::max(1.0f, box.width);
    const float height = std::max(1.0f, box.height);
    const float stageWidth = UiContext::stageWidth();
    const float stageHeight = UiContext::stageHeight();
    // Landscape reserves 150 units of height: a 600 by 650 box on a 1200 by 800 stage gets min(2,
    // 800 / 800) = 1. In portrait, a 600 by 900 box on an 800 by 1200 stage gets 1.333 - 0.2 =
    // 1.133.
    const float scale = UiContext::isPortrait()
                            ? std::min(stageWidth / width, stageHeight / height) - 0.2f
                            : std::min(stageWidth / width, stageHeight / (height + 150));
    setScale(scale);
    platform::gpu::Container* holder = parent();
    if (holder == nullptr) {
        return;
    }
    // Centred across by the body width but down by the measured height; in the landscape case
    // above, y becomes 75 + 60 = 135.
    const float body = ui::popup::BaseView::getSize(asset()).width;
    holder->setX(std::round((stageWidth - body * scale) / 2));
    holder->setY(std::round((stageHeight - height * scale) / 2) + 60);
}

platform::gpu::Container& GpuResultPopupView::addRewardsBlock(const RewardSlots& rewards,
                                                              platform::gpu::Point position,
                                                              int spacing) {
    (void)spacing;  // rows are always ROW_STEP apart
    // The block is rebuilt on each call. Tweens on the old one are stopped first, so that none
    // goes on driving a container that has left the view.
    if (rewardsBlock_) {
        if (auto* tweens = UiContext::services().tweens) {
            tweens->killTweensOf(*rewardsBlock_);
        }
        rewardsBlock_->removeChildren();
        rewardsBlock_->removeFromParent();
    }
    rewardsBlock_ = platform::gpu::Container::create("rewardsBlock");
    auto rows = platform::gpu::Container::create("rows");
    float bottom = 0;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (!rewards[i]) {
            continue;
        }
        const RewardRow& row = *rewards[i];
        const RowLook look = lookOf(row.key);
        // The slot index sets the height, so an empty slot leaves a gap: with only slot 1 filled,
        // its row stays at 20 + ROW_STEP.
        const float y = 20 + ROW_STEP * static_cast<float>(i);
        auto label = FontAssets::createTextField(LABEL_WIDTH, ROW_STEP, TEXT_SIZE, 0xFFFFFF,
                                                 FontAssets::simpleLabelFilters(),
                                                 platform::gpu::HAlign::Right);
        label->setKey(row.key);
        label->setText(UiContext::translate(row.key));
        label->setName(row.key + "Label");
        label->setPosition(0, y);
        rows->addChild(label);
        if (auto icon = UiContext::texture(look.icon)) {
            auto image = platform::gpu::Image::create(*icon);
            image->setScale(0.7f);
            image->setPosition(LABEL_WIDTH + (ICON_COLUMN - image->width()) / 2,
                               y + (ROW_STEP - image->height()) / 2);
            rows->addChild(image);
        }
        auto value =
            FontAssets::createTextField(VALUE_WIDTH, ROW_STEP, TEXT_SIZE, look.color,
                                        FontAssets::rewardFilters(), platform::gpu::HAlign::Left);
        value->setText(row.text());
        value->setName(row.key + "Value");
        value->setPosition(LABEL_WIDTH + ICON_COLUMN, y);
        rows->addChild(value);
        bottom = y + ROW_STEP;
    }
    const float rowsWidth = LABEL_WIDTH + ICON_COLUMN + VALUE_WIDTH;
    auto plate = platform::gpu::NineSliceImage::create(
        UiContext::texture("UniverseBg0000").value_or(UiContext::colorTexture(0xF0163A5C)),
        {40, 40, 80, 80});
    // The rows are 450 wide, so the plate is 470 and, set at -10, reaches 10 past both sides. Its
    // height is bottom + 20, or 40 when no slot is filled.
    plate->setSize(rowsWidth + 20, std::max(bottom, 20.0f) + 40 - 20);
    plate->setPosition(-10, 0);
    rewardsBlock_->addChild(plate);
    rewardsBlock_->addChild(rows);
    // The pivot at 225, half the row width, makes the position below the middle of the rows, not
    // their left edge.
    rewardsBlock_->setPivotX(rowsWidth / 2);
    const float body = ui::popup::BaseView::getSize(asset()).width;
    rewardsBlock_->setPosition(position.x + body / 2, position.y);
    rewardsBlock_->flatten();
    addChildAt(rewardsBlock_, 0);
    return *rewardsBlock_;
}

TournamentBlock& GpuResultPopupView::addTournamentBlock(const ResultUser& user, int entrants) {
    if (tournamentBlock_) {
        tournamentBlock_->destroy();
    }
    tournamentBlock_ = GpuAbstractView::make<TournamentBlock>(asset(), user, entrants);
    tournamentBlock_->setPosition(ui::popup::BaseView::getSize(asset()).width / 2, 0);
    addChild(tournamentBlock_);
    return *tournamentBlock_;
}

platform::gpu::Container& GpuResultPopupView::addAvatarsBlock(
    const std::vector<ResultUser>& users) {
    if (!avaBlock_) {
        avaBlock_ = platform::gpu::Container::create("avaBlock");
        addChild(avaBlock_);
    }
    const float body = ui::popup::BaseView::getSize(asset()).width;
    if (auto versus = UiContext::texture("PanelVS0000")) {
        auto image = platform::gpu::Image::create(*versus);
        image->setPosition((body - image->width()) / 2, 60);
        avaBlock_->addChild(image);
    }
    // Two cards at most: with a body of 600 they stand at x 64 and 360. gold is 1 for a winning
    // first user, 2 for a winning second, and 0 for a loser or an unset result.
    for (size_t i = 0; i < users.size() && i < 2; ++i) {
        const int gold = users[i].win.value_or(false) ? static_cast<int>(i) + 1 : 0;
        auto card = GpuAbstractView::make<ResultAvatar>(gold, users[i]);
        card->setPosition(i == 0 ? body / 2 - 236 : body / 2 + 60, 0);
        avaBlock_->addChild(card);
        cards_.push_back(card);
    }
    return *avaBlock_;
}

// Gives null and adds nothing when the name is empty or has no texture, so callers must test the
// result. The view itself keeps no reference to the image, and destroy does not reach it by one.
std::shared_ptr<platform::gpu::Image> GpuResultPopupView::addMascot(
    const std::string& art, platform::gpu::Point position, platform::gpu::Container& parent,
    float scaleX, float scaleY) {
    if (art.empty()) {
        return nullptr;
    }
    auto texture = UiContext::texture(art);
    if (!texture) {
        return nullptr;
    }
    auto image = platform::gpu::Image::create(*texture);
    image->setSmoothing(platform::gpu::Image::Smoothing::Bilinear);
    image->setPosition(position.x, position.y);
    image->setScaleX(scaleX);
    image->setScaleY(scaleY);
    parent.addChild(image);
    return image;
}

void GpuResultPopupView::destroy(bool flag) {
    for (const auto& card : cards_) {
        card->destroy();
    }
    cards_.clear();
    if (rewardsBlock_) {
        if (auto* tweens = UiContext::services().tweens) {
            tweens->killTweensOf(*rewardsBlock_);
        }
        rewardsBlock_->removeChildren();
        rewardsBlock_->removeFromParent();
        rewardsBlock_.reset();
    }
    if (tournamentBlock_) {
        tournamentBlock_->destroy();
        tournamentBlock_.reset();
    }
    avaBlock_.reset();
    GpuPopupView::destroy(flag);
}

}  // namespace screens::shop::results
