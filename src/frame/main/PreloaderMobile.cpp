/*
 * Drives the run from stage set-up to the end of the loading view's fade. start() leads to
 * onGpuReady(), which makes the view and begins a chain of single timers: pollProgress() arms the
 * next one itself until loading and lobby are complete. The same poll schedules the main class.
 * view_ can be dropped or replaced through show(), so it is tested before use.
 */
#include "frame/main/PreloaderMobile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/mvc/Event.h"
#include "platform/runtime/TimerQueue.h"

namespace frame::main {

PreloaderMobile::PreloaderMobile(PreloaderSetup setup) : setup_(std::move(setup)) {}

PreloaderMobile::~PreloaderMobile() {
    // Members destroyed after this body must not reach it through a callback.
    alive_.renew();
}

void PreloaderMobile::start() {
    if (setup_.setUpStage) {
        setup_.setUpStage();
    }
    // Without a GPU root to make, the driver goes on at once.
    if (!setup_.createGpuRoot) {
        onGpuReady();
        return;
    }
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    setup_.createGpuRoot([this, alive] {
        if (alive) {
            onGpuReady();
        }
    });
}

void PreloaderMobile::onGpuReady() {
    if (setup_.createLoadingView) {
        view_ = setup_.createLoadingView();
    }
    schedulePoll();
}

void PreloaderMobile::schedulePoll() {
    if (setup_.timers == nullptr) {
        return;
    }
    poll_ = setup_.timers->callLater(POLL_MS, [this] { pollProgress(); });
}

void PreloaderMobile::pollProgress() {
    poll_.release();
    const double loaded = setup_.fileProgress ? setup_.fileProgress() : 1.0;
    // A negative or not-a-number ratio counts as nothing loaded yet.
    const double ratio = std::isfinite(loaded) ? std::clamp(loaded, 0.0, 1.0) : 0.0;
    const int filePart = static_cast<int>(ratio * 100);
    const bool assetsReady = setup_.assetsReady && setup_.assetsReady();
    const int assetPart = assetsReady ? 100 : 0;
    // Each part weighs half: a file ratio of 0.5 gives 25 without the assets and 75 with them.
    // Fractions are cut, so 0.999 with assets gives (99 + 100) / 2 = 99, and 100 needs both parts
    // full.
    percent_ = (filePart + assetPart) / 2;
    if (view_) {
        view_->setPercent(percent_);
    }
    // Polls go on after 100 is reached; mainScheduled_ is not cleared again, so the main class is
    // scheduled once.
    if (percent_ == 100 && assetsReady && !mainScheduled_) {
        mainScheduled_ = true;
        mainStart_ = setup_.timers->callLater(MAIN_DELAY_MS, [this] {
            if (setup_.createMain) {
                setup_.createMain(*this);
            }
        });
    }
    const bool lobbyComplete = setup_.lobbyComplete && setup_.lobbyComplete();
    if (lobbyComplete && assetsReady && percent_ == 100) {
        if (view_ && !fading_) {
            fading_ = true;
            platform::mvc::OwnerToken::Watch alive = alive_.watch();
            view_->fadeOut([this, alive] {
                if (alive) {
                    onFadeEnd();
                }
            });
        } else if (!view_) {
            onFadeEnd();
        }
        // Leaving without schedulePoll() ends the polling.
        return;
    }
    schedulePoll();
}

void PreloaderMobile::onFadeEnd() {
    // Cleared before the event, since a listener may call show() and change the view.
    fading_ = false;
    platform::mvc::Event event(LOAD_FINISH, {}, {}, platform::mvc::Bubbles::No);
    dispatchEvent(event);
}

void PreloaderMobile::showButtons(bool showLogin, std::function<void(bool isGuest)> callback) {
    if (view_) {
        view_->showButtons(showLogin, std::move(callback));
    }
}

void PreloaderMobile::showConnectToWorld() {
    if (view_) {
        view_->showConnectToWorld();
    }
}

void PreloaderMobile::show(bool value) {
    if (onStage()) {
        // Keep this object alive until the call ends: the stage may hold the
        // last reference.
        std::shared_ptr<platform::classic::DisplayObject> self = removeFromParent();
    }
    // The old view goes before a new one is made, so the two do not share the GPU root. Its fade
    // may then never report back, hence fading_ is cleared too.
    view_.reset();
    fading_ = false;
    if (value && setup_.createLoadingView) {
        view_ = setup_.createLoadingView();
    }
}

}  // namespace frame::main
