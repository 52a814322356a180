// A dim "Wait please" screen that refuses the waiting queue. Removal
// requests name it; nothing opens it.
#pragma once

#include "platform/gpu/TextField.h"
#include "ui/panels/Panel.h"

namespace ui::panels {

class WaitPanel : public Panel {
public:
    WaitPanel();
    std::string_view className() const override { return "WaitPanel"; }
    void setPanel() override;
};

}  // namespace ui::panels
