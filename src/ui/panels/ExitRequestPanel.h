// The in-game question whether to leave the game: "exit" runs yes; "resume"
// and the close button run no; every press closes it.
#pragma once

#include <functional>

#include "ui/panels/Panel.h"
#include "ui/popup/GpuAlertView.h"

namespace ui::panels {

class ExitRequestPanel : public Panel {
public:
    ExitRequestPanel(std::function<void()> yes = {}, std::function<void()> no = {});
    std::string_view className() const override { return "ExitRequestPanel"; }
    ui::popup::GpuAlertView& view() const { return *view_; }

    void setPanel() override;
    void onRemovedFromStage() override;

private:
    void onPress(const std::string& key);

    std::shared_ptr<ui::popup::GpuAlertView> view_;
    std::function<void()> yes_;
    std::function<void()> no_;
};

}  // namespace ui::panels
