/*
 * Builds the open menu as one container: a sheet the size of the stage first, then one button for
 * each entry. Both kinds of tap end in close(), and item() finds a button by the name that open()
 * gave it. The handlers reach the view through a weak pointer, because the view owns the children
 * that hold them and a strong one would keep it alive in a cycle.
 */
#include "app/ContextMenuView.h"

#include <algorithm>

#include "platform/gpu/Button.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TouchEvent.h"

namespace app {

std::shared_ptr<ContextMenuView> ContextMenuView::open(platform::gpu::Stage& stage,
                                                       const platform::classic::ContextMenu& menu,
                                                       platform::gpu::Point at) {
    std::shared_ptr<ContextMenuView> view(new ContextMenuView());
    std::weak_ptr<ContextMenuView> weak = view;
    // An invisible sheet over the stage takes the tap that closes the menu.
    auto sheet = platform::gpu::Quad::create(stage.stageWidth(), stage.stageHeight(), 0x000000);
    sheet->setAlpha(0);
    sheet->addTouchListener([weak](platform::gpu::TouchEvent& event) {
        auto self = weak.lock();
        // The sheet is the front child only because it is added before the buttons; keep that
        // order.
        if (self && !self->children().empty() &&
            event.getTouch(*self->children().front(), platform::gpu::TouchPhase::Ended)) {
            self->close();
        }
    });
    view->addChild(sheet);
    const float height = ITEM_HEIGHT * static_cast<float>(menu.items().size());
    // Shifts the menu back inside the stage: at x 700 on a stage 800 wide it starts at 620. The
    // inner max keeps the upper bound from going below 0 on a stage smaller than the menu, as
    // std::clamp needs ordered bounds.
    const float x = std::clamp(at.x, 0.0f, std::max(0.0f, stage.stageWidth() - ITEM_WIDTH));
    const float y = std::clamp(at.y, 0.0f, std::max(0.0f, stage.stageHeight() - height));
    float top = y;
    for (const platform::classic::ContextMenuItem& entry : menu.items()) {
        auto button = platform::gpu::Button::create(platform::gpu::Texture::fromColor(
            static_cast<int>(ITEM_WIDTH), static_cast<int>(ITEM_HEIGHT), 0xFFF0F0F0));
        button->setName(entry.caption);
        button->setScaleWhenDown(1);
        button->setPosition(x, top);
        auto caption =
            platform::gpu::TextField::create(ITEM_WIDTH - 16, ITEM_HEIGHT, entry.caption);
        // The 16 taken off the width leaves 8 on each side.
        caption->setColor(0x000000);
        caption->setHAlign(platform::gpu::HAlign::Left);
        caption->setX(8);
        caption->setTouchable(false);
        button->addChild(caption);
        std::function<void()> select = entry.select;
        button->setOnTriggered([weak, select] {
            if (auto self = weak.lock()) {
                self->close();
            }
            if (select) {
                select();
            }
        });
        view->addChild(button);
        top += ITEM_HEIGHT;
    }
    stage.addChild(view);
    return view;
}

void ContextMenuView::close() {
    removeFromParent();
}

// With duplicate captions the first entry wins.
platform::gpu::Button* ContextMenuView::item(const std::string& caption) const {
    for (const auto& child : children()) {
        if (child->name() == caption) {
            return dynamic_cast<platform::gpu::Button*>(child.get());
        }
    }
    return nullptr;
}

}  // namespace app
