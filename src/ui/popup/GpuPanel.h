// The GPU half of every panel: an optional dim full-screen background, an
// optional header bar with title and close button, and the content clip the
// panel puts its content views into.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Image.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::popup {

class GpuPanel : public ui::gpu::GpuAbstractView {
public:
    static constexpr std::uint32_t DIM_COLOR = 0x00070B;
    static constexpr float DIM_ALPHA = 0.8f;

    platform::gpu::Container& contClip() const { return *contClip_; }
    platform::gpu::Image* bgClip() const { return bgClip_.get(); }
    platform::gpu::Container* headerClip() const { return headerClip_.get(); }
    ui::controls::GpuButton* closeBtn() const { return closeBtn_.get(); }
    platform::gpu::TextField* headerTxt() const { return headerTxt_.get(); }
    bool isRedraw = true;

    void setBackground(bool on);
    void redraw();
    void setHeader(const std::string& titleKey, ui::controls::KeyCallback onClose,
                   platform::gpu::Point offset = {}, float scale = 1);
    void setCloseBtn(platform::gpu::Container& container, platform::gpu::Point point,
                     ui::controls::KeyCallback onClose);
    void setHideCloseBtn(bool visible);

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    std::shared_ptr<platform::gpu::Container> contClip_;
    std::shared_ptr<platform::gpu::Image> bgClip_;
    std::shared_ptr<platform::gpu::Container> headerClip_;
    std::shared_ptr<ui::controls::GpuButton> closeBtn_;
    std::shared_ptr<platform::gpu::TextField> headerTxt_;
    platform::gpu::Point headerOffset_;
};

}  // namespace ui::popup
