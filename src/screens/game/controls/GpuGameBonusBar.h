// The bonus game's bar in the table controls: the coins won so far and a
// progress bar of the share of the deal's base points already scored.
#pragma once

#include <memory>

#include "platform/bind/Subscription.h"
#include "ui/gpu/GpuAbstractView.h"

namespace platform::gpu {
class Image;
class TextField;
}  // namespace platform::gpu
namespace ui::controls {
class ProgressBar;
}

namespace screens::game::controls {

class GpuGameBonusBar : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* LABEL_KEY = "bonus_coins";

    // With onlyIncrease, a percent below the last one shown is ignored.
    void update(int coins, int percent, bool onlyIncrease = true);
    int progress() const { return progress_; }

    platform::gpu::TextField* labelText() const { return label_.get(); }
    platform::gpu::TextField* coinsText() const { return coins_.get(); }
    ui::controls::ProgressBar* progressBar() const { return bar_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void showLabel();

    platform::bind::Subscription dictionaryInstalls_;
    std::shared_ptr<platform::gpu::TextField> label_;
    std::shared_ptr<platform::gpu::TextField> coins_;
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<ui::controls::ProgressBar> bar_;
    std::shared_ptr<platform::gpu::Image> coinIcon_;
    int progress_ = 0;
};

}  // namespace screens::game::controls
