// The two-choice popup of the head-to-head entry ("challengeTypePanel":
// friends or the world) and of the tournament choice (any other design:
// "4 vs 4" or "8 vs 8"). Two picture buttons with a yellow text each and a
// cup that glides over the choice under the pointer; the head-to-head
// variant adds the friends-online mark on the first button. It reports the
// pressed choice's key through one callback.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/models/GameModel.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/GpuButton.h"
#include "ui/popup/GpuPopupView.h"

namespace screens::lobby::pvp {

class GpuChoicePopupView : public ui::popup::GpuPopupView {
public:
    GpuChoicePopupView(std::string asset, ui::controls::KeyCallback callBack,
                       frame::models::GameModel& gameModel);

    bool isChallenge() const { return variant_ == "ChoiceChallenge"; }
    const std::vector<std::shared_ptr<ui::controls::GpuButton>>& btns() const { return btns_; }
    platform::gpu::Container* cupClip() const { return cupClip_.get(); }
    platform::gpu::Container* mark() const { return mark_.get(); }
    platform::gpu::TextField* markText() const { return markText_.get(); }
    platform::gpu::Image* indicator() const { return indicator_.get(); }
    const std::vector<std::shared_ptr<platform::gpu::TextField>>& texts() const { return texts_; }

    void setControls(const std::vector<std::string>& keys);
    void redraw();
    void updateUsers(const std::vector<nlohmann::json>& friends);
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    void glideCup(size_t index);

    std::string variant_;
    ui::controls::KeyCallback callBack_;
    frame::models::GameModel& gameModel_;
    std::vector<std::shared_ptr<ui::controls::GpuButton>> btns_;
    std::vector<std::shared_ptr<platform::gpu::TextField>> texts_;
    std::shared_ptr<platform::gpu::Container> cupClip_;
    std::shared_ptr<platform::gpu::Container> mark_;
    std::shared_ptr<platform::gpu::Image> indicator_;
    std::shared_ptr<platform::gpu::TextField> markText_;
};

}  // namespace screens::lobby::pvp
