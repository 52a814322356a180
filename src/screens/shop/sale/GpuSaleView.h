// The newcomer offer's view: the headline over its burst, the body with the
// tickets and coins of the package and the store's price, the BUY NOW button
// and the one-time note. It zooms the panel's whole GPU half in from the
// sale button and back into it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bind/Subscription.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"
#include "ui/popup/GpuPanel.h"

namespace screens::shop::sale {

class GpuSaleView : public ui::gpu::GpuAbstractView {
public:
    static constexpr double ZOOM_SECONDS = 0.3;

    // panel: the GPU half that zooms; start: the sale button's place on the stage.
    GpuSaleView(ui::controls::KeyCallback onClick, std::weak_ptr<ui::popup::GpuPanel> panel,
                platform::gpu::Point start);

    // Writes tickets, coins and price (values 0, 1 and 3) and zooms in.
    void initLots(const std::vector<std::string>& package);
    void setLockButton(bool takesTouches);
    // Without done: the zoom in; with done: the zoom out, then done.
    void transition(std::function<void()> done = {});
    void layout();
    void destroy(bool flag = false) override;

    ui::controls::GpuButton* buyButton() const { return buy_.get(); }
    platform::gpu::TextField* ticketsText() const { return tickets_.get(); }
    platform::gpu::TextField* coinsText() const { return coins_.get(); }
    platform::gpu::TextField* priceText() const { return price_.get(); }
    platform::gpu::Container* content() const { return content_.get(); }

protected:
    void drawScreen() override;
    void onStage() override;

private:
    ui::controls::KeyCallback onClick_;
    std::weak_ptr<ui::popup::GpuPanel> panel_;
    platform::gpu::Point start_;
    std::shared_ptr<platform::gpu::Container> content_;
    std::shared_ptr<ui::controls::GpuButton> buy_;
    std::shared_ptr<platform::gpu::TextField> tickets_;
    std::shared_ptr<platform::gpu::TextField> coins_;
    std::shared_ptr<platform::gpu::TextField> price_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::shop::sale
