// The HUD's level box: "Lv. " and the level over the xp bar, and an unseen
// touch area whose tooltip tells how much xp the next level needs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "screens/lobby/GpuHudIndicator.h"
#include "ui/controls/GpuButton.h"
#include "ui/controls/ProgressBarMoveCR.h"

namespace screens::lobby {

class GpuHudXpIndicator : public GpuHudIndicator {
public:
    explicit GpuHudXpIndicator(std::string type) : GpuHudIndicator(std::move(type)) {}

    void setValue(const std::string& value) override;
    void setProgress(int percent);
    int progress() const { return progress_; }
    void updateHint(const std::string& key, std::map<std::string, std::string> params);
    ui::controls::GpuButton* hint() const { return hint_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    void placeText() override;

private:
    std::shared_ptr<platform::gpu::Image> barBg_;
    std::shared_ptr<ui::controls::ProgressBarMoveCR> bar_;
    std::shared_ptr<ui::controls::GpuButton> hint_;
    int progress_ = 0;
};

}  // namespace screens::lobby
