// The loading screen as the loading driver sees it: the progress bar, the
// guest-or-social choice, the connecting line and the closing fade. The app
// root adapts the UI layer's view to it; tests give a recorder.
#pragma once

#include <functional>

namespace frame::main {

class LoadingView {
public:
    virtual ~LoadingView() = default;
    virtual void setPercent(int percent) = 0;
    // With showLogin the guest and social buttons, whose press calls back with
    // true for the guest; without it the connecting line and no call back.
    virtual void showButtons(bool showLogin, std::function<void(bool isGuest)> callback) = 0;
    virtual void showConnectToWorld() = 0;
    // Flattens the view and fades it out in FADE_SECONDS; done runs at the end.
    virtual void fadeOut(std::function<void()> done) = 0;
    static constexpr double FADE_SECONDS = 0.5;
};

}  // namespace frame::main
