/*
 * Draws the offer into one content container, so that layout can scale and centre it as a unit.
 * onStage shrinks the panel to the start point, initLots fills the texts and starts the zoom in,
 * and transition with a callback zooms back out. The texts exist only after drawScreen, so
 * initLots must come later. The panel is held weakly and locked at each use.
 */
#include "screens/shop/sale/GpuSaleView.h"

#include "platform/tween/TweenEngine.h"
#include "screens/shop/boards/BoardArt.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::sale {

using boards::BoardArt;
using ui::gpu::FontAssets;
using ui::gpu::UiContext;

GpuSaleView::GpuSaleView(ui::controls::KeyCallback onClick,
                         std::weak_ptr<ui::popup::GpuPanel> panel, platform::gpu::Point start)
    : onClick_(std::move(onClick)), panel_(std::move(panel)), start_(start) {}

void GpuSaleView::drawScreen() {
    setName("GpuSaleView");
    content_ = platform::gpu::Container::create("saleContent");
    addChild(content_);
    auto burst = BoardArt::image("SaleBurst");
    burst->setPosition(0, 0);
    content_->addChild(burst);
    auto headline =
        FontAssets::createTextField(burst->width(), 90, 48, 0xFFFFFF, FontAssets::headersFilters());
    headline->setKey("sale_info");
    headline->setText(UiContext::translate("sale_info"));
    headline->setPosition(0, 30);
    content_->addChild(headline);
    auto body = BoardArt::image("SaleBg");
    // Centres the body under the burst: widths 600 and 500 give 50. The columns below start 10
    // inside each half of the body and are half - 20 wide, which leaves a margin of 10 on both
    // sides.
    const float bodyX = (burst->width() - body->width()) / 2;
    body->setPosition(bodyX, 160);
    content_->addChild(body);
    const float half = body->width() / 2;
    auto label = [&](const char* key, float x) {
        auto text = FontAssets::createTextField(half - 20, 40, 30, 0x5A3A10);
        text->setKey(key);
        text->setText(UiContext::translate(key));
        text->setPosition(bodyX + x, 180);
        content_->addChild(text);
    };
    label("tickets", 10);
    label("coins", half + 10);
    tickets_ =
        FontAssets::createTextField(half - 20, 70, 60, 0x8E44AD, FontAssets::rewardFilters());
    tickets_->setPosition(bodyX + 10, 225);
    content_->addChild(tickets_);
    coins_ = FontAssets::createTextField(half - 20, 70, 60, 0xE0A81E, FontAssets::rewardFilters());
    coins_->setPosition(bodyX + half + 10, 225);
    content_->addChild(coins_);
    price_ = FontAssets::createTextField(body->width() - 40, 60, 48, 0x2E7D32);
    price_->setPosition(bodyX + 20, 320);
    content_->addChild(price_);
    buy_ = GpuAbstractView::make<ui::controls::GpuButton>("buy_now", std::string("TourGreen"),
                                                          [this](const std::string& key) {
                                                              // The member is read at the moment of the click, so
                                                              // clearing it in destroy silences the button.
                                                              if (onClick_) {
                                                                  onClick_(key);
                                                              }
                                                          });
    buy_->setLabel(UiContext::translate("buy_now"), 40, 0xFFFFFF, FontAssets::btnLabelFilters());
    if (auto* label = buy_->label()) {
        label->setKey("buy_now");
    }
    buy_->setPosition((burst->width() - buy_->width()) / 2, 430);
    content_->addChild(buy_);
    auto note = FontAssets::createTextField(burst->width(), 40, 26, 0xFFFFFF,
                                            FontAssets::simpleLabelFilters());
    note->setKey("sale_limit");
    note->setText(UiContext::translate("sale_limit"));
    note->setPosition(0, 530);
    content_->addChild(note);
}

void GpuSaleView::onStage() {
    if (auto panel = panel_.lock()) {
        // The start point in the coordinates of the panel's parent.
        if (panel->parent() != nullptr) {
            // The converted point replaces the stage point because the zoom out later uses start_
            // as its target, in the same coordinates as the panel's position.
            start_ = panel->parent()->globalToLocal(start_);
        }
        panel->setPosition(start_.x, start_.y);
        // These are the opening values of the zoom in; transition tweens them to scale 1 and alpha
        // 1.
        panel->setScale(0.1f);
        panel->setAlpha(0);
    }
    layout();
    resize_ = UiContext::onResize([this] { layout(); });
}

void GpuSaleView::layout() {
    // Size is measured at scale 1; otherwise each resize would build on the scale of the one
    // before.
    content_->setScale(1);
    const float width = content_->width();
    const float height = content_->height();
    if (UiContext::isPortrait()) {
        // The 50 leaves a margin: a stage 900 wide and content 700 wide give 900 / 750 = 1.2, so
        // the content takes 840 and starts at x 30. In landscape the scale stays 1.
        content_->setScale(UiContext::stageWidth() / (width + 50));
    }
    const float scale = content_->scaleX();
    content_->setPosition((UiContext::stageWidth() - width * scale) / 2,
                          (UiContext::stageHeight() - height * scale) / 2 + 100);
    if (auto panel = panel_.lock()) {
        panel->redraw();
    }
}

void GpuSaleView::initLots(const std::vector<std::string>& package) {
    // Each index is checked against the size, so a short or empty package blanks the texts instead
    // of reading past the end. Value 2 is carried in the package but not shown here.
    tickets_->setText(package.size() > 0 ? package[0] : "");
    coins_->setText(package.size() > 1 ? package[1] : "");
    price_->setText(package.size() > 3 ? package[3] : "");
    transition();
}

// True means the button can be pressed; pass false to lock it.
void GpuSaleView::setLockButton(bool takesTouches) {
    buy_->setTouchable(takesTouches);
}

void GpuSaleView::transition(std::function<void()> done) {
    auto panel = panel_.lock();
    auto* tweens = UiContext::services().tweens;
    // With nothing to animate, done still runs, and does so before this call returns. A caller's
    // closing steps therefore happen either way, and its state must be set beforehand.
    if (!panel || tweens == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    platform::tween::TweenVars vars;
    vars.owner = &owner();
    // Whether done is set picks the direction, so it is tested before being moved into the tween's
    // variables.
    if (!done) {
        tweens->to(*panel, ZOOM_SECONDS,
                   {{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}}, vars);
        return;
    }
    vars.onComplete = std::move(done);
    // Ends 50 below the start point: from a start of (300, 400) the panel shrinks towards (300,
    // 450) while it fades.
    tweens->to(
        *panel, ZOOM_SECONDS,
        {{"x", start_.x}, {"y", start_.y + 50}, {"scaleX", 0.1}, {"scaleY", 0.1}, {"alpha", 0}},
        vars);
}

void GpuSaleView::destroy(bool flag) {
    // The resize subscription is dropped first, so that layout is not called on a view being taken
    // apart.
    resize_ = {};
    buy_->destroy();
    onClick_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::sale
