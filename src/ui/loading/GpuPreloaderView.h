// The loading screen: a full-screen picture with a progress bar and its
// percentage, then the guest and social login buttons, then a connecting
// line with a small animation. It runs before any dictionary is loaded, so
// its texts are fixed. The loading driver feeds `percent` and removes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/GpuButton.h"
#include "ui/controls/ProgressBar.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::loading {

class GpuPreloaderView : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* USER_DO_LOGIN = "userDoLogin";
    static constexpr const char* CONNECTING_TO_FB = "CONNECTING_TO_FB";
    static constexpr const char* CONNECTING_LINE = "Connecting you to the world...";

    enum class State { Loading, LoginChoice, Connecting };

    void setPercent(int percent);
    double displayPercent() const { return displayPercent_; }
    void setDisplayPercent(double value);
    void showButtons(bool showLogin, std::function<void(bool isGuest)> callback);
    void showConnectToWorld();

    State state() const { return state_; }
    ui::controls::GpuButton* guestButton() const { return guestButton_.get(); }
    ui::controls::GpuButton* socialButton() const { return socialButton_.get(); }
    ui::controls::ProgressBar* bar() const { return bar_.get(); }
    platform::gpu::TextField* percentText() const { return percentText_.get(); }
    platform::gpu::Container* connectingGroup() const { return connecting_.get(); }
    platform::gpu::Image* background() const { return background_.get(); }

    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    void layout();
    void choose(const std::string& type);
    float pictureWidth() const;
    float pictureHeight() const;

    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::gpu::Image> barBackground_;
    std::shared_ptr<ui::controls::ProgressBar> bar_;
    std::shared_ptr<platform::gpu::TextField> percentText_;
    std::shared_ptr<ui::controls::GpuButton> guestButton_;
    std::shared_ptr<ui::controls::GpuButton> socialButton_;
    std::shared_ptr<platform::gpu::Container> connecting_;
    std::shared_ptr<platform::gpu::MovieClip> animation_;
    std::function<void(bool)> selectCallback_;
    platform::bind::Subscription resizeWatch_;
    platform::bind::SubscriptionBag loginWatch_;
    double displayPercent_ = 0;
    // The percent last asked for; the driver repeats it on every poll.
    int targetPercent_ = -1;
    bool built_ = false;
    State state_ = State::Loading;
};

}  // namespace ui::loading
