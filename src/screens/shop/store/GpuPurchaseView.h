// The shops' popup: the alert chrome of the shop's design with its title,
// the icon strip and one LotItem row per product. It lays itself out to fit
// the stage at its first layout and on every resize.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "screens/shop/store/LotItem.h"
#include "services/store/ProductVO.h"
#include "ui/popup/GpuAlertView.h"

namespace screens::shop::store {

class GpuPurchaseView : public ui::popup::GpuAlertView {
public:
    static constexpr float ROW_X = 28;
    static constexpr float ROW_Y = 150;
    static constexpr float ROW_STEP = 93;
    static constexpr float ROW_HEIGHT = 85;
    static constexpr float ICON_SIZE = 64;
    static constexpr float ICON_X = 18;

    GpuPurchaseView(std::string design, ui::gpu::TextContent title);

    void initLots(const std::vector<std::shared_ptr<services::store::ProductVO>>& products,
                  ui::controls::KeyCallback onClick);
    void setLockButton(bool locked);
    const std::vector<std::shared_ptr<LotItem>>& lots() const { return lots_; }
    platform::gpu::Container* iconStrip() const { return icons_.get(); }

    void redraw() override;
    void destroy(bool flag = false) override;

private:
    std::vector<std::shared_ptr<LotItem>> lots_;
    std::shared_ptr<platform::gpu::Container> icons_;
};

}  // namespace screens::shop::store
