// The tournament's offer to go on with the magic joker: buying it with
// enough tickets runs yes; the close button, or 30 s without a press, runs
// no and closes the offer with a no-tickets alert and a ticket shop opened
// from it. With too few tickets the buy opens the no-tickets alert instead.
#pragma once

#include <functional>

#include "frame/models/GameModel.h"
#include "platform/tween/Handle.h"
#include "ui/panels/Panel.h"
#include "ui/popup/GpuAlertView.h"

namespace ui::panels {

class JokerRequestPanel : public Panel {
public:
    static constexpr double LIMIT_SECONDS = 30;

    JokerRequestPanel(std::function<void()> yes, std::function<void()> no);
    std::string_view className() const override { return "JokerRequestPanel"; }
    ui::popup::GpuAlertView& view() const { return *view_; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void onPress(const std::string& key);

private:
    std::shared_ptr<ui::popup::GpuAlertView> view_;
    std::function<void()> yes_;
    std::function<void()> no_;
    frame::models::GameModel* gameModel_ = nullptr;
    platform::tween::Handle limit_;
};

}  // namespace ui::panels
