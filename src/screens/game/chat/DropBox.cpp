/*
 * Builds a list of text buttons that slides vertically inside a clip rectangle. drawScreen puts
 * the art and the rows into one container, measures it and parks it below the clip's lower edge;
 * setShow then moves only that container. A press on a row goes through a shared handler to the
 * callback given at construction. The clip, the list's position and the parked place all derive
 * from contentHeight_, so it is computed before they are set.
 */
#include "screens/game/chat/DropBox.h"

#include <cmath>
#include <utility>

#include "platform/gpu/Button.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/tween/TweenEngine.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/TextContent.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::chat {

using ui::gpu::UiContext;

DropBox::DropBox(std::vector<std::string> lines, std::function<void(const std::string&)> onPick)
    : lines_(std::move(lines)), callBackClick_(std::move(onPick)) {}

DropBox::~DropBox() = default;

void DropBox::drawScreen() {
    masked_ = platform::gpu::Container::create();
    addChild(masked_);
    const float rows = static_cast<float>(lines_.size());
    float topHeight = 0;
    if (auto top = UiContext::texture("GameChatListTop0000")) {
        auto image = platform::gpu::Image::create(*top);
        masked_->addChild(image);
        topHeight = top->height();
        if (auto body = UiContext::texture("GameChatListMain0000")) {
            auto stretched = platform::gpu::Image::create(*body);
            // Starting half a pixel higher makes the body overlap the top piece instead of merely
            // touching it.
            stretched->setY(topHeight - 0.5f);
            // The body covers what the top piece leaves: 5 rows and a top 10 high give 4 + 110 -
            // 10 + 10 = 114.
            stretched->setHeight(std::round(4 + ROW_STEP * rows - topHeight + 10));
            masked_->addChild(stretched);
        }
    }
    // The list holds the rows and the rows are given this handler, so a shared pointer in it could
    // keep the list alive through its own children.
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    auto pick = [weak](const std::string& key) {
        auto self = std::static_pointer_cast<DropBox>(weak.lock());
        if (self && !self->isDestroyed() && self->callBackClick_) {
            self->callBackClick_(key);
        }
    };
    float y = 4;
    for (const auto& key : lines_) {
        auto row = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
            key, ui::controls::ButtonArt{}, pick, 241, 25);
        row->setLabel(UiContext::translate(key), 18, 0xFFFFFF,
                      ui::gpu::FontAssets::dsBlackFilters(), platform::gpu::HAlign::Left);
        if (auto* label = row->label()) {
            label->setKey(key);
        }
        showStates(*row);
        row->setPosition(5, y);
        masked_->addChild(row);
        buttons_.push_back(row);
        y += ROW_STEP;
    }
    // For 5 rows the height is at least 124. At 124 the list sits at y -114, which puts the clip's
    // lower edge at 10 in the parent, and the content parks at 129, just past that edge.
    contentHeight_ = std::max(masked_->height(), 4 + ROW_STEP * rows + 10);
    setClipRect(platform::gpu::Rectangle{0, -150, 250, contentHeight_ + 150});
    setPosition(3, -(contentHeight_ - 10));
    masked_->setY(contentHeight_ + 5);
}

// A row is a plain colour area: clear, lit while the pointer is over it and
// brighter while it is pressed; it does not shrink when pressed.
void DropBox::showStates(ui::controls::GpuButton& row) {
    std::shared_ptr<platform::gpu::Button> face = row.buttonPtr();
    if (!face) {
        return;
    }
    face->setAlpha(1);
    face->setUpState(UiContext::colorTexture(ROW_UP));
    face->setDownState(UiContext::colorTexture(ROW_DOWN));
    face->setScaleWhenDown(1);
    // The listener is attached to the face itself, so it holds the face weakly to avoid a cycle.
    std::weak_ptr<platform::gpu::Button> weak = face;
    face->addTouchListener([weak](platform::gpu::TouchEvent& event) {
        auto target = weak.lock();
        if (!target) {
            return;
        }
        // A hover that reaches the row the pointer has just left holds no touch on it.
        const platform::gpu::Touch* touch = event.getTouch(*target);
        // A missing touch and an ended one both restore the clear face, so a row does not stay lit
        // once the pointer leaves or lifts.
        const bool over = touch != nullptr && touch->phase != platform::gpu::TouchPhase::Ended;
        target->setUpState(UiContext::colorTexture(over ? ROW_OVER : ROW_UP));
    });
}

// Also gives 0 before drawing and after destroy, so 0 alone does not prove that the list is open.
float DropBox::shift() const {
    return masked_ ? masked_->y() : 0;
}

void DropBox::setShow(bool show) {
    if (!masked_) {
        return;
    }
    // Any y above 0 ignores a close. That covers a list still opening, one already parked and one
    // on its way down, so repeated outside touches do not restart the slide.
    if (!show && masked_->y() > 0) {
        return;
    }
    const float target = show ? 0 : contentHeight_ + 5;
    if (auto* tweens = UiContext::services().tweens) {
        tweens->to(*masked_, 0.25, {{"y", target}},
                   {.ease = platform::tween::Ease::QuadOut, .owner = &owner()});
    } else {
        masked_->setY(target);
    }
}

void DropBox::destroy(bool flag) {
    // The slide acts on this container, so it is stopped before the container is released.
    if (masked_) {
        if (auto* tweens = UiContext::services().tweens) {
            tweens->killTweensOf(*masked_);
        }
    }
    for (const auto& row : buttons_) {
        row->destroy();
    }
    buttons_.clear();
    masked_.reset();
    callBackClick_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::chat
