/*
 * Lays out the friend board: two titled lists side by side in landscape, or one list at a time
 * chosen by tabs in portrait. onStage creates the lists, titles and tabs and then calls
 * setOrientation, which expects them to exist and so must not run earlier. Filling, tab handling
 * and the back layer come from the base view.
 */
#include "screens/shop/boards/GpuFrView.h"

#include <cmath>

#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

GpuFrView::GpuFrView(TabCallback callBack, frame::vos::PlayerPtr player)
    : GpuBoardView(std::move(callBack), std::move(player)) {
    headerKey_ = "friend_board";
}

void GpuFrView::onStage() {
    createLists(497, 510, "");
    const char* keys[] = {"wins", "coins"};
    for (std::size_t i = 0; i < 2; ++i) {
        titles_[i] =
            FontAssets::createTextField(497, 40, 32, 0xFFFFFF, FontAssets::simpleLabelFilters());
        titles_[i]->setKey(keys[i]);
        titles_[i]->setText(UiContext::translate(keys[i]));
        container_->addChild(titles_[i]);
        ui::controls::RadioOptions options;
        options.fs = 26;
        options.fce = 0xFFFFFF;
        options.fcd = 0x000000;
        // Added in list order, as the base turns a tab's position in its group into a list index.
        addBtn({0, 0}, keys[i], "LeaderboardTopBtn", TYPE_VIEW, options);
    }
    setOrientation();
    GpuBoardView::onStage();
}

void GpuFrView::setOrientation() {
    GpuBoardView::setOrientation();
    const bool portrait = aspectType_ == "P";
    const float top = portrait ? 170 : 220;
    // Rounds the height down to whole steps of 100 plus 10: a landscape stage 768 high gives (768
    // - 220 - 10) / 100 = 5.38, so 510.
    const float height = std::floor((UiContext::stageHeight() - top - 10) / 100) * 100 + 10;
    if (header_) {
        header_->setFontSize(portrait ? 50 : 95);
        header_->setY(portrait ? 5 : 60);
        header_->setHeight(portrait ? 90 : 110);
    }
    for (int i = 0; i < 2; ++i) {
        ListView* target = list(i);
        target->setSize(portrait ? 640 : 497, height);
        // In landscape the lists start at x 10 and 517, leaving a gap of 10; in portrait they
        // share one place, as one is visible at a time.
        target->setPosition(portrait ? 10 : 10 + 507 * static_cast<float>(i), top);
        titles_[static_cast<std::size_t>(i)]->setPosition(target->x(), top - 42);
        titles_[static_cast<std::size_t>(i)]->setVisible(!portrait);
        btns_[static_cast<std::size_t>(i)]->setVisible(portrait);
        btns_[static_cast<std::size_t>(i)]->setPosition(110 + 220 * static_cast<float>(i), 95);
    }
    showLists();
    centre();
}

void GpuFrView::clickRb(const std::string& key, const std::string& group) {
    GpuBoardView::clickRb(key, group);
}

}  // namespace screens::shop::boards
