/*
 * Stacks a panel's layers, with the dim background at the bottom and the header on top of the
 * content clip. Switching the background on or setting a header ends in redraw(), which fits both
 * to the current stage, so redraw() has to run again when the stage size changes; GpuAlertView
 * calls it from its own layout. The header and setCloseBtn() share one close button.
 */
#include "ui/popup/GpuPanel.h"

#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::popup {

using ui::gpu::UiContext;

void GpuPanel::drawScreen() {
    contClip_ = platform::gpu::Container::create("contClip");
    addChild(contClip_);
}

void GpuPanel::setBackground(bool on) {
    if (bgClip_) {
        bgClip_->removeFromParent();
        bgClip_.reset();
    }
    if (on) {
        // The texture itself is opaque, 0xFF00070B; the see-through effect comes from DIM_ALPHA on
        // the image.
        bgClip_ = platform::gpu::Image::create(UiContext::colorTexture(0xFF000000 | DIM_COLOR));
        bgClip_->setName("bgClip");
        bgClip_->setAlpha(DIM_ALPHA);
        addChildAt(bgClip_, 0);
        redraw();
    }
}

void GpuPanel::redraw() {
    if (bgClip_) {
        bgClip_->setWidth(UiContext::stageWidth());
        bgClip_->setHeight(UiContext::stageHeight());
    }
    if (headerClip_) {
        headerClip_->setX(UiContext::stageWidth() / 2);
        bool portrait = UiContext::isPortrait();
        headerClip_->setScale(portrait ? 1.1f : 1.0f);
        headerClip_->setY(portrait ? 30.0f : 10.0f);
        // Raised to the front again at each redraw, so content added in the meantime does not
        // cover the header.
        setChildIndex(*headerClip_, numChildren() - 1);
    }
}

void GpuPanel::setHeader(const std::string& titleKey, ui::controls::KeyCallback onClose,
                         platform::gpu::Point offset, float scale) {
    auto inner = platform::gpu::Container::create("header");
    platform::gpu::Texture picture =
        UiContext::texture("PanelsHeader0000").value_or(UiContext::colorTexture(0xFFB5562A));
    inner->addChild(platform::gpu::Image::create(picture));
    headerTxt_ = ui::gpu::FontAssets::createTextField(picture.width() - 200, 70, 45, 0xFEFDCB,
                                                      ui::gpu::FontAssets::headersFilters());
    headerTxt_->setKey(titleKey);
    headerTxt_->setText(UiContext::translate(titleKey));
    headerTxt_->setPosition(100, 40);
    inner->addChild(headerTxt_);
    inner->setScale(scale);
    headerClip_ = platform::gpu::Container::create("headerClip");
    headerClip_->addChild(inner);
    // A pivot at half the width lets redraw() centre the header by setting x to half the stage
    // width. It is taken before the close button is added, so the button does not count.
    headerClip_->setPivotX(headerClip_->width() / 2);
    addChildAt(headerClip_, bgClip_ ? 1 : 0);
    setCloseBtn(*inner, {headerClip_->width() - 96, 54}, std::move(onClose));
    headerOffset_ = offset;
    redraw();
}

// The button is created once. A later call moves it into the given container but ignores the new
// onClose, so the first callback stays in force.
void GpuPanel::setCloseBtn(platform::gpu::Container& container, platform::gpu::Point point,
                           ui::controls::KeyCallback onClose) {
    if (!closeBtn_) {
        closeBtn_ = GpuAbstractView::make<ui::controls::GpuButton>(
            "close", std::string("PanelExit"), std::move(onClose));
        closeBtn_->setName("closeBtn");
    }
    closeBtn_->setPosition(point.x, point.y);
    container.addChild(closeBtn_);
}

// Despite the name, true shows the button and false hides it; without a button nothing happens.
void GpuPanel::setHideCloseBtn(bool visible) {
    if (closeBtn_) {
        closeBtn_->setVisible(visible);
    }
}

void GpuPanel::destroy(bool flag) {
    setBackground(false);
    if (headerClip_) {
        if (closeBtn_) {
            closeBtn_->destroy();
        }
        if (headerTxt_) {
            headerTxt_->removeFromParent();
        }
        headerClip_->removeFromParent();
    }
    if (closeBtn_) {
        closeBtn_->destroy();
        closeBtn_.reset();
    }
    if (contClip_) {
        contClip_->removeFromParent();
    }
    ui::gpu::GpuAbstractView::destroy(flag);
}

}  // namespace ui::popup
