/*
 * Builds and rearranges the layers shared by the board views. The back layer with picture, mascot
 * and header is thrown away and rebuilt at each layout, while the container with tabs, lists and
 * cards survives and is put back on top, with the spinner above it. A subclass such as GpuFrView
 * creates the lists and tabs when it reaches the stage, then positions them in its own
 * setOrientation after calling this one. Tab presses come in through clickRb, which handles view
 * tabs here and passes other keys to the owner's callback. After destroy the lists are gone and
 * fills do nothing.
 */
#include "screens/shop/boards/GpuBoardView.h"

#include <algorithm>

#include "frame/display/GpuSpace.h"
#include "screens/shop/boards/BackLayer.h"
#include "screens/shop/boards/BoardArt.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

using ui::controls::GpuRadioButton;
using ui::controls::RadioOptions;
using ui::gpu::FontAssets;
using ui::gpu::UiContext;

GpuBoardView::GpuBoardView(TabCallback callBack, frame::vos::PlayerPtr player,
                           std::vector<std::string> locale)
    : callBack_(std::move(callBack)), player_(std::move(player)), locale_(std::move(locale)) {
    container_ = platform::gpu::Container::create("boardContainer");
}

void GpuBoardView::createLists(float width, float height, const std::string& artSuffix) {
    for (auto& list : lists_) {
        list = GpuAbstractView::make<ListView>(width, height, artSuffix);
        container_->addChild(list);
    }
}

ui::controls::GpuRadioButton* GpuBoardView::addBtn(platform::gpu::Point position,
                                                   const std::string& key, const std::string& art,
                                                   const std::string& group, RadioOptions options) {
    // The click goes through the virtual clickRb, so a subclass can step in. The pointer returned
    // below belongs to btns_ and ends with destroy.
    auto button = GpuAbstractView::make<GpuRadioButton>(
        key, BoardArt::frames(art),
        [this](const std::string& type, const std::string& tabGroup) { clickRb(type, tabGroup); },
        group, std::move(options));
    button->setPosition(position.x, position.y);
    container_->addChild(button);
    btns_.push_back(button);
    // A new board starts on the first tab of each group.
    bool firstOfGroup = std::none_of(btns_.begin(), btns_.end() - 1, [&](const auto& other) {
        // The button just added is left out by end() - 1: adding wins and then coins to one group
        // selects wins, as coins finds it there already.
        return other->relatedType() == group;
    });
    if (firstOfGroup) {
        button->setSelected(true);
    }
    return button.get();
}

GpuRadioButton* GpuBoardView::tab(const std::string& key) const {
    for (const auto& button : btns_) {
        if (button->type() == key) {
            return button.get();
        }
    }
    return nullptr;
}

void GpuBoardView::onStage() {
    centre();
}

void GpuBoardView::centre() {
    float right = 0;
    for (const auto& list : lists_) {
        // Hidden lists do not count, so showLists must run before centre for the visible width to
        // be right.
        if (list && list->visible()) {
            right = std::max(right, list->x() + list->listWidth());
        }
    }
    // Comes to half the free width: with the right edge at 1014 on a stage 1100 wide, (1100 - 1014
    // + 20) / 2 - 10 is 43.
    container_->setX((UiContext::stageWidth() - right + 20) / 2 - 10);
}

void GpuBoardView::setOrientation() {
    aspectType_ = UiContext::isPortrait() ? "P" : "L";
    buildBackLayer();
}

void GpuBoardView::buildBackLayer() {
    if (bg_) {
        clearClip(bg_.get());
    }
    if (container_->parent() != nullptr) {
        removeChild(*container_);
    }
    bg_ = BackLayer::create("boardBack");
    bg_->setTouchable(false);
    const bool portrait = aspectType_ == "P";
    mascot_ = BoardArt::image("MascotD6");
    mascot_->setScale(portrait ? 0.7f : 1.0f);
    mascot_->setPosition(10, portrait ? 10 : UiContext::stageHeight() - mascot_->height() - 10);
    bg_->addChild(mascot_);
    // A new header is made on each rebuild, so a subclass that restyles it has to do so again
    // afterwards.
    header_ = FontAssets::createTextField(UiContext::stageWidth(), 90, portrait ? 50 : 64, 0xFFFFFF,
                                          FontAssets::headersFilters());
    header_->setKey(headerKey_);
    header_->setText(UiContext::translate(headerKey_));
    header_->setPosition(0, portrait ? 5 : 10);
    bg_->addChild(header_);
    addChildAt(bg_, 0);

    const std::string name = "LbBg" + aspectType_;
    if (auto picture = UiContext::texture(name)) {
        background_ = platform::gpu::Image::create(*picture);
        background_->setTouchable(false);
        background_->setWidth(UiContext::stageWidth());
        background_->setHeight(UiContext::stageHeight());
        bg_->addChildAt(background_, 0);
    } else if (!backgroundRequested_ && frame::display::GpuSpace::space() != nullptr) {
        // Loaded once; a picture that does not come leaves the board without it.
        backgroundRequested_ = true;
        // Loading can outlast the view, hence the weak pointer. The callback runs the whole
        // virtual layout again, so the subclass's positions are restored too; if the texture is
        // still missing then, the flag stops a second request.
        std::weak_ptr<GpuBoardView> self =
            std::static_pointer_cast<GpuBoardView>(shared_from_this());
        frame::display::GpuSpace::loadAsset("assets/backgrounds/lb/" + name + ".png", [self] {
            if (auto view = self.lock(); view && !view->isDestroyed()) {
                view->setOrientation();
            }
        });
    }
    addChild(container_);
    // The spinner is added last to stay in front. waiterShown looks for a parent, so one that was
    // hidden is not brought back.
    if (waiterShown()) {
        addChild(waiter_);
        waiter_->start();
    }
}

void GpuBoardView::showLists() {
    const bool portrait = aspectType_ == "P";
    for (int i = 0; i < 2; ++i) {
        if (lists_[static_cast<std::size_t>(i)]) {
            lists_[static_cast<std::size_t>(i)]->setVisible(!portrait || viewIndex_ == i);
        }
    }
}

void GpuBoardView::clickRb(const std::string& key, const std::string& group) {
    if (group == TYPE_VIEW) {
        int index = 0;
        // The index counts view tabs alone, in the order they were added, so the second one
        // selects list 1. Tabs of that group must therefore be added in list order.
        for (const auto& button : btns_) {
            if (button->relatedType() == TYPE_VIEW) {
                if (button->type() == key) {
                    viewIndex_ = index;
                }
                ++index;
            }
        }
        showLists();
        return;
    }
    if (callBack_) {
        callBack_(key);
    }
}

void GpuBoardView::fillList(int list, const std::vector<frame::vos::UserPtr>& users,
                            const std::string& metric, int firstRank, bool showMedal,
                            bool showFrame, float step, bool social) {
    // Written with this-> because the parameter list hides the method of the same name. The index
    // must be 0 or 1, and a list not yet created is passed over.
    if (auto* target = this->list(list)) {
        target->setData(users, metric, firstRank, showMedal, showFrame, step,
                        player_ ? player_->userId.get() : std::string(), social);
    }
}

void GpuBoardView::clearList(int list) {
    if (auto* target = this->list(list)) {
        target->clear();
    }
}

void GpuBoardView::showTopItem(int slot, const frame::vos::UserPtr& user,
                               const std::string& metric) {
    auto& item = topItems_[static_cast<std::size_t>(slot)];
    if (item) {
        item->destroy();
        item.reset();
    }
    // A null user leaves the slot empty, which is how a card is taken away.
    if (!user) {
        return;
    }
    item = GpuAbstractView::make<TopUserItem>(user, metric, slot);
    item->setPosition(slot == 0 ? 190 : 600, 200);
    container_->addChild(item);
}

void GpuBoardView::noUserShow(bool show) {
    if (!show) {
        if (noUserClip_) {
            noUserClip_->setVisible(false);
        }
        return;
    }
    ListView* target = list(1);
    if (!noUserClip_) {
        noUserClip_ = platform::gpu::Container::create("noUserClip");
        noUserClip_->setTouchable(false);
        auto note = BoardArt::image("LeaderboardNoUser");
        noUserClip_->addChild(note);
        auto text = FontAssets::createTextField(270, 80, 28, 0x1F3A5F);
        text->setWordWrap(true);
        text->setKey("lbd_noWinsMessage");
        text->setText(UiContext::translate("lbd_noWinsMessage"));
        text->setPosition((note->width() - 270) / 2, (note->height() - 80) / 2);
        noUserClip_->addChild(text);
        container_->addChild(noUserClip_);
    }
    // Placed again on each show because the list may have moved or changed width: a note 297 wide
    // over a list at x 517 and 497 wide lands at 617.
    if (target != nullptr) {
        noUserClip_->setPosition(target->x() + (target->listWidth() - noUserClip_->width()) / 2,
                                 target->y() + 40);
    }
    noUserClip_->setVisible(true);
    container_->addChild(noUserClip_);
}

void GpuBoardView::setWaiterShow(bool show) {
    if (show) {
        if (!waiter_) {
            waiter_ = GpuAbstractView::make<WaiterClip>();
        }
        addChild(waiter_);
        waiter_->start();
    } else if (waiter_) {
        waiter_->stop();
        if (waiter_->parent() != nullptr) {
            removeChild(*waiter_);
        }
    }
}

void GpuBoardView::destroy(bool flag) {
    for (auto& button : btns_) {
        button->destroy();
    }
    btns_.clear();
    for (auto& item : topItems_) {
        if (item) {
            item->destroy();
            item.reset();
        }
    }
    for (auto& list : lists_) {
        if (list) {
            // Resetting makes list() return null, so a fill that comes in late is ignored and a
            // second destroy skips these parts.
            list->destroy();
            list.reset();
        }
    }
    if (waiter_) {
        waiter_->destroy();
        waiter_.reset();
    }
    if (bg_) {
        clearClip(bg_.get());
    }
    clearClip(noUserClip_.get());
    callBack_ = nullptr;
    player_.reset();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::boards
