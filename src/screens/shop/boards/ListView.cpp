/*
 * Draws a scrolling column of user rows over a stretched panel. drawScreen() creates the panel and
 * the scroll container, and must have run before setData() or setSize(), which use both without a
 * check. setData() replaces the rows, and showRowsInView() hides those outside the visible part
 * after a scroll, a refill or a resize.
 */
#include "screens/shop/boards/ListView.h"

#include "screens/shop/boards/BoardArt.h"

namespace screens::shop::boards {

ListView::ListView(float width, float height, std::string artSuffix)
    : width_(width), height_(height), artSuffix_(std::move(artSuffix)) {}

void ListView::drawScreen() {
    setName("ListView");
    background_ = BoardArt::nineSlice("ResizeWhiteBg" + artSuffix_, width_, height_, 20);
    addChild(background_);
    // The scroll area is 20 shorter than the panel and starts 10 down, which leaves a margin of 10
    // above and below.
    scroll_ = platform::controls::ScrollContainer::create(width_, height_ - 20);
    scroll_->setHorizontalScrolling(false);
    scroll_->setVerticalScrolling(true);
    scroll_->setY(10);
    scroll_->onScroll([this] { showRowsInView(); });
    addChild(scroll_);
}

void ListView::showRowsInView() {
    // Rows outside the scroll's mask are hidden, so a frame draws only the few
    // that show however long the list is.
    const float top = scroll_->verticalScrollPosition();
    const float bottom = top + scroll_->viewHeight();
    for (auto& row : rows_) {
        const float rowTop = row->y();
        // The test allows 10 more than a row's height. Scrolled to 250 with 490 in view, a row at
        // 200 shows (300 > 250), while rows at 100 and 800 are hidden.
        row->setVisible(rowTop < bottom && rowTop + ROW_HEIGHT + 10 > top);
    }
}

void ListView::setData(const std::vector<frame::vos::UserPtr>& users, const std::string& metric,
                       int firstRank, bool showMedal, bool showFrame, float step,
                       const std::string& playerId, bool social) {
    clear();
    int rank = firstRank;
    for (std::size_t i = 0; i < users.size(); ++i) {
        const auto& user = users[i];
        // A null user takes up neither a rank nor a place, since both advance only with rows that
        // are made.
        if (!user) {
            continue;
        }
        const int medal = showMedal && i < 3 ? static_cast<int>(i) : -1;
        auto row = GpuAbstractView::make<UserItem>(user, rank, metric, medal, showFrame,
                                                   user->userId.get() == playerId,
                                                   scroll_->viewWidth() - 20, ROW_HEIGHT, social);
        row->setPosition(10, static_cast<float>(rows_.size()) * step);
        scroll_->content().addChild(row);
        rows_.push_back(row);
        ++rank;
    }
    // A new list starts at its top, and visibility is then worked out for that position.
    scroll_->scrollToPosition(0, 0);
    showRowsInView();
}

void ListView::clear() {
    // Rows are destroyed before the pointers to them are dropped.
    for (auto& row : rows_) {
        row->destroy();
    }
    rows_.clear();
}

void ListView::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    background_->setSize(width, height);
    scroll_->setViewSize(width, height - 20);
    for (auto& row : rows_) {
        // Only the width follows the list, 620 for a list of 640; rows keep their height and
        // position.
        row->setSize(width - 20, ROW_HEIGHT);
    }
    showRowsInView();
}

void ListView::destroy(bool flag) {
    clear();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::boards
