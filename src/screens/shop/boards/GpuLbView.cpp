/*
 * Builds the leaderboard's tabs and places them, with the two lists, for landscape or portrait.
 * onStage() adds the tabs in a fixed order, and the layout code then finds them by their index in
 * btns_. setOrientation() lays out the whole view and ends by reapplying the current mode through
 * setTypeOfView(), which hides the metric and filter tabs in the hall of fame to make room for the
 * two winner items. placeTopItems() runs again after a change of mode or winner, so the items
 * follow the layout.
 */
#include "screens/shop/boards/GpuLbView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

using ui::controls::RadioOptions;
using ui::gpu::UiContext;

namespace {

RadioOptions tabLabels(std::uint32_t enabled, std::uint32_t selected, float size,
                       std::string label = "type", std::optional<float> scale = {}) {
    RadioOptions options;
    options.label = std::move(label);
    options.fs = size;
    options.fce = enabled;
    options.fcd = selected;
    options.scale = scale;
    return options;
}

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t BLUE = 0x057AFB;

}  // namespace

GpuLbView::GpuLbView(TabCallback callBack, frame::vos::PlayerPtr player,
                     std::vector<std::string> locale, std::string countryName)
    : GpuBoardView(std::move(callBack), std::move(player), std::move(locale)),
      countryName_(std::move(countryName)) {
    headerKey_ = "leaderboard";
}

void GpuLbView::onStage() {
    createLists(497, 510, "L");
    // The order of these calls fixes the indexes used below: 0-1 view, 2-4 period, 5-6 metric, 7-8
    // filter. A tab inserted between them would shift the loops in setOrientation() and
    // setTypeOfView().
    addBtn({0, 0}, "leaderboard_top", "LeaderboardTopBtn", TYPE_VIEW,
           tabLabels(WHITE, BLACK, 26, "type", -1.0f));
    addBtn({0, 0}, "leaderboard_your_rank", "LeaderboardTopBtn", TYPE_VIEW,
           tabLabels(WHITE, BLACK, 26, "type", -1.0f));
    addBtn({0, 0}, "lbd_daily", "LeaderboardTopBtn", TYPE_PERIOD, tabLabels(WHITE, BLACK, 26));
    addBtn({0, 0}, "lbd_allTime", "LeaderboardTopBtn", TYPE_PERIOD, tabLabels(WHITE, BLACK, 26));
    addBtn({0, 0}, "lbd_hallOfFame", "LeaderboardTopBtn", TYPE_PERIOD, tabLabels(WHITE, BLACK, 24));
    addBtn({0, 0}, "wins", "LeaderboardLeftButton", TYPE_METRIC, tabLabels(BLUE, WHITE, 24));
    addBtn({0, 0}, "coins", "LeaderboardRightButton", TYPE_METRIC, tabLabels(BLUE, WHITE, 24));
    addBtn({0, 0}, "lbd_global", "LeaderboardLeftButton", TYPE_MODIFIER,
           tabLabels(BLUE, WHITE, 24));
    std::string country = locale_.size() > 1 ? locale_[1] : "US";
    std::string label = countryName_.empty() ? country : countryName_;
    // The cast to unsigned char matters for names with non-ASCII letters: toupper() is undefined
    // for a negative char.
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The key is the country code itself, so it differs from player to player; the board takes a
    // key it has no other match for as this tab.
    addBtn({0, 0}, country, "LeaderboardRightButton", TYPE_MODIFIER,
           tabLabels(BLUE, WHITE, 22, label));
    setOrientation();
    GpuBoardView::onStage();
}

void GpuLbView::setOrientation() {
    GpuBoardView::setOrientation();
    const bool portrait = aspectType_ == "P";
    const float listWidth = portrait ? 640 : 497;
    const float listTop = portrait ? 290 : 250;
    // The portrait height is rounded down to whole hundreds plus 10: a stage 1136 high leaves 796,
    // which gives 710.
    const float listHeight =
        portrait ? std::floor((UiContext::stageHeight() - 290 - 50) / 100) * 100 + 10 : 510;
    for (int i = 0; i < 2; ++i) {
        ListView* target = list(i);
        target->setSize(listWidth, listHeight);
        target->setPosition(portrait ? 10 : 10 + 507 * static_cast<float>(i), listTop);
    }
    // Period tabs under the header.
    for (int i = 2; i <= 4; ++i) {
        btns_[static_cast<std::size_t>(i)]->setPosition(
            portrait ? 10 + 215 * static_cast<float>(i - 2) : 190 + 215 * static_cast<float>(i - 2),
            portrait ? 100 : 105);
    }
    // Metric and filter tabs: one row in landscape, two in portrait.
    for (int i = 5; i <= 8; ++i) {
        auto& button = btns_[static_cast<std::size_t>(i)];
        const int pair = (i - 5) / 2;
        const int side = (i - 5) % 2;
        if (portrait) {
            button->setPosition(170 + 150 * static_cast<float>(side),
                                170 + 58 * static_cast<float>(pair));
        } else {
            // Centres each pair of tabs, 300 wide together, over its own 497-wide list. Index 8 is
            // pair 1, side 1, so x = 10 + 150 + 507 + 98.5 = 765.5.
            button->setPosition(10 + 150 * static_cast<float>(side) +
                                    507 * static_cast<float>(pair) + (497 - 300) / 2.0f,
                                180);
        }
    }
    // View tabs under the list, in portrait only.
    for (int i = 0; i <= 1; ++i) {
        auto& button = btns_[static_cast<std::size_t>(i)];
        button->setVisible(portrait);
        button->setPosition(10 + 215 * static_cast<float>(i) + 100,
                            listTop + listHeight + button->height());
    }
    showLists();
    // Must follow the sizing above, because in landscape the hall of fame replaces the lists'
    // normal position and height.
    setTypeOfView(mode_);
    centre();
}

void GpuLbView::setTypeOfView(const std::string& mode) {
    GpuBoardView::setTypeOfView(mode);
    const bool hallOfFame = mode == "hallOfFame";
    for (int i = 5; i <= 8 && static_cast<std::size_t>(i) < btns_.size(); ++i) {
        btns_[static_cast<std::size_t>(i)]->setVisible(!hallOfFame);
    }
    if (!hallOfFame) {
        showTopItem(0, nullptr, "");
        showTopItem(1, nullptr, "");
    }
    // The lower edge stays at 760 in both modes (350 + 410 or 250 + 510); only the top moves, to
    // clear the winner items. The check on lists_[0] lets a mode be set before the lists exist.
    if (aspectType_ == "L" && lists_[0]) {
        for (int i = 0; i < 2; ++i) {
            list(i)->setY(hallOfFame ? 350 : 250);
            list(i)->setSize(497, hallOfFame ? 410 : 510);
        }
    }
    placeTopItems();
}

void GpuLbView::showTopItem(int slot, const frame::vos::UserPtr& user, const std::string& metric) {
    GpuBoardView::showTopItem(slot, user, metric);
    placeTopItems();
}

void GpuLbView::placeTopItems() {
    const bool portrait = aspectType_ == "P";
    for (int slot = 0; slot < 2; ++slot) {
        if (auto* item = topItem(slot)) {
            const float scale = portrait ? 0.82f : 1.0f;
            // The scale is set before the width is read, and both positions below are worked out
            // from that width.
            item->setScale(scale);
            const float width = item->width();
            if (portrait) {
                item->setPosition(10 + static_cast<float>(slot) * (width + 10), 165);
            } else {
                item->setPosition(10 + 507 * static_cast<float>(slot) + (497 - width) / 2, 195);
            }
        }
    }
}

}  // namespace screens::shop::boards
