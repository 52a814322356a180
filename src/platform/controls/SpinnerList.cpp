/*
 * Shows a fixed set of text fields as a window onto a longer list. A drag only changes
 * dragOffset_; the selected index stays put until the touch ends, when the offset is rounded to
 * whole items and goes through setSelectedIndex. layout() derives the text and position of the
 * rows from selected_ and dragOffset_, so it has to run after either changes.
 */
#include "platform/controls/SpinnerList.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/TouchEvent.h"

namespace platform::controls {

namespace {
const std::string noText;
}

SpinnerList::SpinnerList(float width, float itemHeight, int visibleRows, gpu::TextFormat format)
    : width_(width),
      itemHeight_(itemHeight),
      visibleRows_(std::max(1, visibleRows | 1)),
      format_(std::move(format)) {}

std::shared_ptr<SpinnerList> SpinnerList::create(float width, float itemHeight, int visibleRows,
                                                 gpu::TextFormat format) {
    auto list = std::make_shared<SpinnerList>(width, itemHeight, visibleRows, std::move(format));
    // layout() indexes rows_ up to visibleRows_, so the rows must be built before any items are
    // set.
    list->build();
    return list;
}

void SpinnerList::build() {
    hitArea_ = gpu::Quad::create(width_, itemHeight_ * static_cast<float>(visibleRows_), 0x000000);
    hitArea_->setAlpha(0);
    addChild(hitArea_);
    for (int row = 0; row < visibleRows_; ++row) {
        auto field = std::make_shared<gpu::TextField>(width_, itemHeight_, "", format_);
        field->setTouchable(false);
        field->setY(itemHeight_ * static_cast<float>(row));
        rows_.push_back(field);
        addChild(field);
    }
    // Rows slide by up to one item height during a drag; the clip hides what leaves the list's own
    // area.
    setClipRect(gpu::Rectangle{0, 0, width_, itemHeight_ * static_cast<float>(visibleRows_)});
    addTouchListener([this](gpu::TouchEvent& event) { handleDrag(event); });
}

void SpinnerList::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    const int previous = selected_;
    // Keeps the index rather than the text: with item 4 selected, a new list of three selects 2.
    // The first non-empty list moves -1 to 0, which counts as a change for the listener.
    selected_ = items_.empty() ? -1 : std::clamp(selected_, 0, static_cast<int>(items_.size()) - 1);
    dragOffset_ = 0;
    layout();
    if (selected_ != previous && onChange_) {
        onChange_();
    }
}

const std::string* SpinnerList::selectedItem() const {
    // The pointer refers into items_, so it does not survive the next setItems.
    return selected_ < 0 ? nullptr : &items_[static_cast<size_t>(selected_)];
}

void SpinnerList::setSelectedIndex(int index) {
    if (items_.empty()) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
    dragOffset_ = 0;
    if (index == selected_) {
        // A short drag can settle back on the same item; the rows still have to return to their
        // resting places, but the listener stays silent.
        layout();
        return;
    }
    selected_ = index;
    layout();
    if (onChange_) {
        onChange_();
    }
}

const std::string& SpinnerList::rowText(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return noText;
    }
    return rows_[static_cast<size_t>(row)]->text();
}

void SpinnerList::layout() {
    // Whole items dragged past become the new centre; the rest offsets the rows.
    const float steps = std::trunc(dragOffset_ / itemHeight_);
    const float rest = dragOffset_ - steps * itemHeight_;
    const int centre = selected_ - static_cast<int>(steps);
    const int middleRow = visibleRows_ / 2;
    for (int row = 0; row < visibleRows_; ++row) {
        const int item = centre + row - middleRow;
        auto& field = rows_[static_cast<size_t>(row)];
        field->setText(item >= 0 && item < static_cast<int>(items_.size())
                           ? items_[static_cast<size_t>(item)]
                           : std::string());
        field->setY(itemHeight_ * static_cast<float>(row) + rest);
    }
}

void SpinnerList::handleDrag(gpu::TouchEvent& event) {
    const gpu::Touch* touch = event.getTouch(*this);
    if (touch == nullptr || items_.empty()) {
        return;
    }
    if (touch->phase == gpu::TouchPhase::Moved) {
        // Both points are converted before subtracting, so the delta is in the list's own units
        // even when the list is scaled.
        const float delta = globalToLocal(touch->global).y - globalToLocal(touch->previousGlobal).y;
        // The drag cannot pass the first or the last item.
        const float maxDown = itemHeight_ * static_cast<float>(selected_);
        const float maxUp =
            -itemHeight_ * static_cast<float>(static_cast<int>(items_.size()) - 1 - selected_);
        dragOffset_ = std::clamp(dragOffset_ + delta, maxUp, maxDown);
        layout();
    } else if (touch->phase == gpu::TouchPhase::Ended) {
        // Halves round away from zero: an offset of 50 at height 20 is 2.5 and moves three items
        // back.
        const int moved = static_cast<int>(std::lround(dragOffset_ / itemHeight_));
        setSelectedIndex(selected_ - moved);
    }
}

}  // namespace platform::controls
