// The content view of alert-type popups: the body of its design, a header
// with the title, the message, and its own scaling and centring on the
// logical stage. It stays hidden until its first layout, 100 ms after it
// reaches the stage, and lays itself out again at every resize. It sits
// directly in a GpuPanel's content clip.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Point.h"
#include "ui/popup/BaseView.h"
#include "ui/popup/GpuPopupView.h"

namespace ui::popup {

class GpuAlertView : public GpuPopupView {
public:
    GpuAlertView(std::string alertKey, ui::gpu::TextContent title,
                 std::optional<ui::gpu::TextContent> message = std::nullopt);

    const std::string& alertKey() const { return asset(); }
    platform::gpu::Rectangle size() const { return BaseView::getSize(asset()); }
    BaseView* baseView() const { return baseView_.get(); }
    platform::gpu::Container* header() const { return header_.get(); }
    platform::gpu::TextField* titleField() const { return titleField_.get(); }
    platform::gpu::TextField* messageField() const { return messageField_.get(); }
    bool isLaidOut() const { return laidOut_; }

    void updateMessageSize(platform::gpu::Rectangle rect);
    platform::gpu::Point getCloseBtnCrd() const;
    virtual void redraw();

    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    ui::gpu::TextContent title_;
    std::optional<ui::gpu::TextContent> message_;
    std::shared_ptr<BaseView> baseView_;
    std::shared_ptr<platform::gpu::Container> header_;
    std::shared_ptr<platform::gpu::TextField> titleField_;
    std::shared_ptr<platform::gpu::TextField> messageField_;
    platform::bind::Subscription resizeWatch_;
    bool laidOut_ = false;
};

}  // namespace ui::popup
