#include "screens/shop/store/LotItem.h"

#include <cmath>

#include "platform/gpu/Image.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::store {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

constexpr float ROW_WIDTH = 600;
constexpr float ROW_HEIGHT = 85;
// Where the texts start: right of the icon strip laid over the row's left end.
constexpr float TEXT_X = 110;

}  // namespace

LotItem::LotItem(std::shared_ptr<services::store::ProductVO> product, int index,
                 ui::controls::KeyCallback onClick, std::string design)
    : product_(std::move(product)),
      index_(index),
      onClick_(std::move(onClick)),
      design_(std::move(design)) {}

void LotItem::onStage() {
    face_ = platform::gpu::Container::create("face");
    const char* art = design_ == "buyCash" ? "BuyTicketBg0000" : "BuyCoinBg0000";
    auto background = platform::gpu::Image::create(
        UiContext::texture(art).value_or(UiContext::colorTexture(0xFF6B4A2B)));
    if (!UiContext::texture(art)) {
        background->setWidth(ROW_WIDTH);
        background->setHeight(ROW_HEIGHT);
    }
    face_->addChild(background);
    const float height = background->height();

    // The amount is a whole number, without decimals or separators.
    amount_ = FontAssets::createTextField(
        200, height - 10, 40, 0xFFFFFF, FontAssets::btnLabelFilters(), platform::gpu::HAlign::Left);
    amount_->setText(std::to_string(static_cast<long long>(std::llround(product_->award))));
    amount_->setPosition(TEXT_X, 5);
    face_->addChild(amount_);

    const bool struck = !product_->cutOffPriceDisplay.empty();
    price_ =
        FontAssets::createTextField(150, struck ? height / 2 : height - 10, 34, 0xFFE429,
                                    FontAssets::btnLabelFilters(), platform::gpu::HAlign::Right);
    price_->setText(product_->priceDisplay);
    price_->setPosition(BUY_X - 165, struck ? height / 2 : 5);
    if (struck) {
        strike_ = FontAssets::createTextField(150, height / 2 - 5, 26, 0xDDDDDD, {},
                                              platform::gpu::HAlign::Right);
        strike_->setText(product_->cutOffPriceDisplay);
        strike_->setPosition(BUY_X - 165, 5);
        face_->addChild(strike_);
        if (auto line = UiContext::texture("NotLine0000")) {
            auto image = platform::gpu::Image::create(*line);
            image->setWidth(line->width() + 40);
            image->setPosition(BUY_X - 15 - image->width(), 5 + (height / 2 - 5) / 2);
            face_->addChild(image);
        }
    }
    face_->addChild(price_);
    face_->flatten();
    addChild(face_);

    // A row-sized invisible press area under the Buy art, with the same key,
    // so a touch anywhere on the row buys.
    area_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        product_->id, ui::controls::ButtonArt{}, onClick_,
        static_cast<int>(background->width() - 6), static_cast<int>(height - 7));
    area_->setPosition(3, 3);
    addChild(area_);
    buy_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(product_->id, std::string("Buy"),
                                                                   onClick_);
    buy_->setPosition(BUY_X, BUY_Y);
    addChild(buy_);
    setLock(false);
}

void LotItem::setLock(bool locked) {
    if (!buy_) {
        return;
    }
    const bool usable = !locked && product_->active;
    for (auto* button : {buy_.get(), area_.get()}) {
        button->setEnable(usable);
        button->setTouchable(usable);
    }
}

void LotItem::destroy(bool flag) {
    for (auto* button : {&buy_, &area_}) {
        if (*button) {
            (*button)->destroy();
            button->reset();
        }
    }
    clearClip(face_.get());
    face_.reset();
    onClick_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::store
