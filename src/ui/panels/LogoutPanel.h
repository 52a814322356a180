// The corner menu's logout question: "resume" logs the player out through
// the account (the function given), every press closes it. Its texts fall
// back to English when the dictionary lacks them.
#pragma once

#include <functional>

#include "ui/panels/Panel.h"
#include "ui/popup/GpuAlertView.h"

namespace ui::panels {

class LogoutPanel : public Panel {
public:
    explicit LogoutPanel(std::function<void()> logoutUser = {});
    std::string_view className() const override { return "LogoutPanel"; }
    ui::popup::GpuAlertView& view() const { return *view_; }

    void setPanel() override;
    void onRemovedFromStage() override;

private:
    void onPress(const std::string& key);

    std::shared_ptr<ui::popup::GpuAlertView> view_;
    std::function<void()> logoutUser_;
};

}  // namespace ui::panels
