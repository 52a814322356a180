// The content of both cooldown popups: the alert body of its design with the
// title and message, and the cooldown dial.
#pragma once

#include <memory>
#include <string>

#include "ui/controls/GpuCountdown.h"
#include "ui/popup/GpuAlertView.h"

namespace screens::lobby {

class GpuCountdownView : public ui::popup::GpuAlertView {
public:
    static constexpr float DIAL_SCALE = 1.17f;
    static constexpr float DIAL_GLOW_BLUR = 30;

    GpuCountdownView(std::string design, ui::gpu::TextContent title, ui::gpu::TextContent message);

    void updateTime(int remaining, int total);
    ui::controls::GpuCountdown& dial() const { return *dial_; }

    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    std::shared_ptr<ui::controls::GpuCountdown> dial_;
};

}  // namespace screens::lobby
