// The cross-promotion popup's view: header with title and close button, the
// body, the current game's picture of the orientation (a tap on it plays)
// and the PLAY button. It borrows the rotation's loaded pictures and gives
// them back when destroyed.
#pragma once

#include <memory>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/TextField.h"
#include "screens/shop/promo/PromoData.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::promo {

class GpuPromotionView : public ui::gpu::GpuAbstractView {
public:
    // pair: the current game's pictures, or none.
    GpuPromotionView(ui::controls::KeyCallback onClick, const PicturePair* pair);

    void layout();
    void destroy(bool flag = false) override;

    ui::controls::GpuButton* playButton() const { return play_.get(); }
    ui::controls::GpuButton* pictureButton() const { return pictureArea_.get(); }
    ui::controls::GpuButton* closeButton() const { return close_.get(); }
    // The picture shown now; none while nothing has loaded.
    PromoPicture* shownPicture() const { return shown_.get(); }

protected:
    void drawScreen() override;

private:
    void fitPicture();

    ui::controls::KeyCallback onClick_;
    std::shared_ptr<PromoPicture> landscape_;
    std::shared_ptr<PromoPicture> portrait_;
    std::shared_ptr<PromoPicture> shown_;
    std::shared_ptr<platform::gpu::NineSliceImage> body_;
    std::shared_ptr<platform::gpu::Image> header_;
    std::shared_ptr<platform::gpu::TextField> title_;
    std::shared_ptr<ui::controls::GpuButton> close_;
    std::shared_ptr<ui::controls::GpuButton> pictureArea_;
    std::shared_ptr<platform::gpu::Container> clip_;
    std::shared_ptr<ui::controls::GpuButton> play_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::shop::promo
