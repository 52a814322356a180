// A loading view that records what the driver asks of it, and a driver with
// a manual clock, for the tests of the loading driver and the main class.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/main/LoadingView.h"
#include "frame/main/PreloaderMobile.h"
#include "platform/classic/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

namespace main_test {

// Kept outside the view and held by reference, so the counts and stored callbacks outlive each
// view the driver destroys and add up over successive views.
struct ViewLog {
    int created = 0;
    int destroyed = 0;
    std::vector<int> percents;
    std::vector<bool> buttons;  // the showLogin flag of each showButtons
    std::function<void(bool)> callback;
    int connectLines = 0;
    // Empty until the driver asks for a fade; a test calls it to play the end of the fade.
    std::function<void()> fadeDone;
};

class RecordingView final : public frame::main::LoadingView {
public:
    explicit RecordingView(ViewLog& log) : log_(log) { ++log_.created; }
    ~RecordingView() override { ++log_.destroyed; }
    void setPercent(int percent) override { log_.percents.push_back(percent); }
    void showButtons(bool showLogin, std::function<void(bool)> callback) override {
        log_.buttons.push_back(showLogin);
        log_.callback = std::move(callback);
    }
    void showConnectToWorld() override { ++log_.connectLines; }
    void fadeOut(std::function<void()> done) override { log_.fadeDone = std::move(done); }

private:
    ViewLog& log_;
};

struct DriverFixture {
    // The setup callbacks capture this, so the fixture must stay at one address for as long as the
    // driver can call them.
    DriverFixture() {
        frame::main::PreloaderSetup setup;
        setup.timers = &timers;
        // The ready callback is stored and not called, which lets a test choose when the GPU root
        // becomes ready.
        setup.createGpuRoot = [this](std::function<void()> ready) { gpuReady = std::move(ready); };
        setup.createLoadingView = [this] { return std::make_unique<RecordingView>(view); };
        setup.assetsReady = [this] { return assetsReady; };
        setup.lobbyComplete = [this] { return lobbyComplete; };
        setup.createMain = [this](frame::main::PreloaderMobile&) {
            ++mainCreated;
            mainCreatedAt = clock.nowMs();
        };
        driver = std::make_shared<frame::main::PreloaderMobile>(std::move(setup));
        stage.addChild(driver);
    }
    // Steps one millisecond at a time and runs the due timers after each step, so a callback reads
    // the clock at its own due time. One large jump would show it the end time instead and spoil
    // mainCreatedAt.
    void advance(std::int64_t ms) {
        for (std::int64_t i = 0; i < ms; ++i) {
            clock.advance(1);
            timers.runDue(clock.nowMs());
        }
    }

    // The clock must be declared before the timer queue, because members are built in declaration
    // order and the queue takes the clock in its initializer.
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers{clock};
    platform::classic::Stage stage;
    ViewLog view;
    std::function<void()> gpuReady;
    bool assetsReady = false;
    bool lobbyComplete = false;
    int mainCreated = 0;
    std::optional<std::int64_t> mainCreatedAt;
    std::shared_ptr<frame::main::PreloaderMobile> driver;
};

}  // namespace main_test
