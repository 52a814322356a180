// One row of a shop: the package's amount and price on the row's background
// and a Buy button whose key is the package id. A touch anywhere on the row
// presses Buy; Buy takes touches only while the store lists the product.
#pragma once

#include <memory>
#include <string>

#include "services/store/ProductVO.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::store {

class LotItem : public ui::gpu::GpuAbstractView {
public:
    static constexpr float BUY_X = 485;
    static constexpr float BUY_Y = 4;

    LotItem(std::shared_ptr<services::store::ProductVO> product, int index,
            ui::controls::KeyCallback onClick, std::string design);

    const services::store::ProductVO& product() const { return *product_; }
    int index() const { return index_; }
    ui::controls::GpuButton* buyButton() const { return buy_.get(); }
    ui::controls::GpuButton* rowArea() const { return area_.get(); }
    platform::gpu::TextField* amountText() const { return amount_.get(); }
    platform::gpu::TextField* priceText() const { return price_.get(); }
    platform::gpu::TextField* strikeText() const { return strike_.get(); }

    void setLock(bool locked);
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    std::shared_ptr<services::store::ProductVO> product_;
    int index_;
    ui::controls::KeyCallback onClick_;
    std::string design_;
    std::shared_ptr<platform::gpu::Container> face_;
    std::shared_ptr<platform::gpu::TextField> amount_;
    std::shared_ptr<platform::gpu::TextField> price_;
    std::shared_ptr<platform::gpu::TextField> strike_;
    std::shared_ptr<ui::controls::GpuButton> buy_;
    std::shared_ptr<ui::controls::GpuButton> area_;
};

}  // namespace screens::shop::store
