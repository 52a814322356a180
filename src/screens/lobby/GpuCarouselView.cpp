/*
 * Builds one card per saloon and keeps the cards placed and stacked around the selected one. init
 * stores the list, and tryBuild polls until the pictures are ready and the view has a parent; then
 * it makes the cards, applies a selection made in the meantime and has the host redraw once.
 * Position updates are passed on to the cards, and restack then changes only the child order.
 * cards_ itself stays in saloon order, so an index means the same saloon in both lists.
 */
#include "screens/lobby/GpuCarouselView.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "screens/lobby/GpuSalonView.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::gpu::GpuAbstractView;
using ui::gpu::UiContext;

// tryBuild calls picturesReady without a check, so it must hold a function; onPlay may be empty.
GpuCarouselView::GpuCarouselView(Card::PlayHandler onPlay, std::function<bool()> picturesReady)
    : onPlay_(std::move(onPlay)), picturesReady_(std::move(picturesReady)) {
    setX(X);
}

void GpuCarouselView::init(std::vector<frame::vos::SaloonPtr> saloons) {
    saloons_ = std::move(saloons);
    tryBuild();
}

void GpuCarouselView::tryBuild() {
    // A filled cards_ marks the build as done, so a late retry cannot add a second set.
    if (isDestroyed() || !cards_.empty()) {
        return;
    }
    if (!picturesReady_() || parent() == nullptr) {
        if (auto* tweens = UiContext::services().tweens) {
            retry_.cancel();
            retry_ = tweens->delayedCall(RETRY_SECONDS, [this] { tryBuild(); }, {&owner()});
        }
        return;
    }
    std::weak_ptr<platform::gpu::Node> anchor;
    if (parent() != nullptr) {
        anchor = parent()->weak_from_this();
    }
    for (std::size_t i = 0; i < saloons_.size(); ++i) {
        Card::PlayHandler play = [this](const std::string& id) {
            if (onPlay_) {
                // Runs a copy, because the handler may destroy this carousel, and destroy clears
                // onPlay_ while the call is still in progress.
                Card::PlayHandler handler = onPlay_;
                handler(id);
            }
        };
        auto card = GpuAbstractView::make<Card>(saloons_[i], static_cast<int>(i), play, anchor);
        addChild(card);
        cards_.push_back(card);
    }
    // A selection made before the cards existed was only stored, so it is applied now; -1 means
    // none was made.
    if (selectedSaloonIndex_ != -1) {
        instantPositionsUpdate(selectedSaloonIndex_);
    }
    if (!isInit_) {
        isInit_ = true;
        if (host_ != nullptr) {
            host_->redraw();
        }
    }
}

void GpuCarouselView::instantPositionsUpdate(int selected) {
    selectedSaloonIndex_ = selected;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->instantPositionsUpdate(selected, static_cast<int>(i));
    }
    restack();
}

// Leaves selectedSaloonIndex_ as it is: getCurrentBtn and currentToPlace keep answering for the
// card of the last instant update.
void GpuCarouselView::smoothPositionsUpdate(int selected, double delay) {
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->smoothPositionsUpdate(selected, static_cast<int>(i), delay,
                                         [this] { restack(); });
    }
}

void GpuCarouselView::restack() {
    if (isDestroyed()) {
        return;
    }
    std::vector<std::shared_ptr<Card>> order = cards_;
    // Later children draw in front. Scales of 0.8, 1 and 0.8 give the order card 0, card 2, card
    // 1, so card 1 ends on top; the stable sort keeps equal cards in saloon order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a->scaleX() < b->scaleX(); });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->parent() == this) {
            setChildIndex(*order[i], i);
        }
    }
}

ui::controls::GpuButton* GpuCarouselView::getCurrentBtn() const {
    // Covers both no selection and an index stored before the cards were built.
    if (selectedSaloonIndex_ < 0 ||
        static_cast<std::size_t>(selectedSaloonIndex_) >= cards_.size()) {
        return nullptr;
    }
    return cards_[static_cast<std::size_t>(selectedSaloonIndex_)]->button();
}

void GpuCarouselView::currentToPlace() {
    if (selectedSaloonIndex_ < 0 ||
        static_cast<std::size_t>(selectedSaloonIndex_) >= cards_.size()) {
        return;
    }
    cards_[static_cast<std::size_t>(selectedSaloonIndex_)]->btnToPlace();
}

void GpuCarouselView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    retry_.cancel();
    for (const auto& card : cards_) {
        card->destroy();
    }
    cards_.clear();
    onPlay_ = nullptr;
    host_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby
