// The notice that the opponent left: no buttons and no close button; whoever
// opened it closes it.
#pragma once

#include "ui/gpu/TextContent.h"
#include "ui/panels/Panel.h"
#include "ui/popup/GpuAlertView.h"

namespace ui::panels {

class OpponentLeftPanel : public Panel {
public:
    OpponentLeftPanel(ui::gpu::TextContent title, ui::gpu::TextContent message,
                      std::string design = "opponentLeft");
    std::string_view className() const override { return "OpponentLeftPanel"; }
    ui::popup::GpuAlertView& view() const { return *view_; }

    void setPanel() override;
    void onRemovedFromStage() override;

private:
    std::shared_ptr<ui::popup::GpuAlertView> view_;
};

}  // namespace ui::panels
