// The corner menu's logout question: "resume" logs the player out through
// the account, every press closes it. Its texts fall back to English when
// the dictionary lacks them.
#pragma once

#include "ui/panels/AccountLogout.h"
#include "ui/panels/Panel.h"
#include "ui/popup/GpuAlertView.h"

namespace ui::panels {

class LogoutPanel : public Panel {
public:
    // The account must outlive the panel.
    explicit LogoutPanel(AccountLogout& account);
    std::string_view className() const override { return "LogoutPanel"; }
    ui::popup::GpuAlertView& view() const { return *view_; }

    void setPanel() override;
    void onRemovedFromStage() override;

private:
    void onPress(const std::string& key);

    std::shared_ptr<ui::popup::GpuAlertView> view_;
    AccountLogout& account_;
};

}  // namespace ui::panels
