// The loading driver: the first object of the run. It has the GPU root made,
// shows the loading view, polls the loading progress every 100 ms, starts the
// main class 1100 ms after the progress first reaches 100 and, once the lobby
// is complete, fades the loading view out and raises "LoadFinish" on itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "frame/main/LoadingView.h"
#include "platform/bind/Subscription.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/mvc/OwnerToken.h"

namespace platform::runtime {
class TimerQueue;
}

namespace frame::main {

class PreloaderMobile;

struct PreloaderSetup {
    platform::runtime::TimerQueue* timers = nullptr;  // must outlive the driver
    // Stage set-up (no scaling, top left, black, the tween engine started).
    std::function<void()> setUpStage;
    // Makes the GPU root and calls ready once its context exists.
    std::function<void(std::function<void()> ready)> createGpuRoot;
    // A new loading view on the GPU root.
    std::function<std::unique_ptr<LoadingView>()> createLoadingView;
    // Bytes of the app's own file loaded over the total; 1 for an installed app.
    std::function<double()> fileProgress;
    // Whether the packaged folder "assets/main" is loaded.
    std::function<bool()> assetsReady;
    // Whether the lobby is complete.
    std::function<bool()> lobbyComplete;
    // Creates the main class with the driver and puts it on the stage beneath it.
    std::function<void(PreloaderMobile& driver)> createMain;
};

class PreloaderMobile : public platform::classic::DisplayObjectContainer {
public:
    static constexpr const char* LOAD_FINISH = "LoadFinish";
    static constexpr std::int64_t POLL_MS = 100;
    static constexpr std::int64_t MAIN_DELAY_MS = 1100;

    explicit PreloaderMobile(PreloaderSetup setup);
    ~PreloaderMobile() override;

    std::string_view className() const override { return "PreloaderMobile"; }

    // The driver start: stage set-up, then the GPU root with its ready callback.
    void start();

    void showButtons(bool showLogin, std::function<void(bool isGuest)> callback);
    void showConnectToWorld();
    // Leaves the stage and drops the loading view; true makes a fresh one.
    void show(bool value);

    int percent() const { return percent_; }
    bool mainScheduled() const { return mainScheduled_; }
    bool polling() const { return poll_.active(); }
    LoadingView* loadingView() const { return view_.get(); }

private:
    void onGpuReady();
    void schedulePoll();
    void pollProgress();
    void onFadeEnd();

    PreloaderSetup setup_;
    std::unique_ptr<LoadingView> view_;
    int percent_ = 0;
    bool mainScheduled_ = false;
    bool fading_ = false;
    platform::bind::Subscription poll_;
    platform::bind::Subscription mainStart_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace frame::main
