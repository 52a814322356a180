// The level-up dialog: the awards of the new level under the message, the
// row 100 units lower than on other alerts; it records the ticket gain when
// it is built.
#pragma once

#include "ui/panels/AlertPanel.h"

namespace ui::panels {

class LevelUpPanel : public AlertPanel {
public:
    LevelUpPanel(ui::gpu::TextContent title, ui::gpu::TextContent message, std::string buttonKey,
                 PanelCallback closeCallback = {}, PanelCallback buttonCallback = {});
    std::string_view className() const override { return "LevelUpPanel"; }

    void initButtons(const std::vector<ui::popup::ButtonItem>& items, float offsetY = 0) override;
    void setPanel() override;
};

}  // namespace ui::panels
