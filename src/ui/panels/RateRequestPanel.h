// The rate-this-game prompt: any press but the close button asks for the
// rating (the function given, which calls the platform's prompt and stores
// the rated flag); every press closes it.
#pragma once

#include <functional>

#include "ui/controls/GpuButton.h"
#include "ui/panels/Panel.h"
#include "ui/popup/GpuAlertView.h"

namespace ui::panels {

class RateRequestPanel : public Panel {
public:
    explicit RateRequestPanel(std::function<void()> rateGame = {});
    std::string_view className() const override { return "RateRequestPanel"; }
    bool isAlert() const override { return true; }
    ui::popup::GpuAlertView& view() const { return *view_; }
    ui::controls::GpuButton* pressArea() const { return pressArea_.get(); }
    // The row button's label: the translation of "like_button", or "RATE"
    // where that translation says "like".
    static std::string buttonLabel();

    void setPanel() override;
    void onRemovedFromStage() override;

private:
    void onPress(const std::string& key);

    std::shared_ptr<ui::popup::GpuAlertView> view_;
    std::shared_ptr<ui::controls::GpuButton> pressArea_;
    std::function<void()> rateGame_;
};

}  // namespace ui::panels
