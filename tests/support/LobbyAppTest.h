// The whole-app fixture with the lobby's helpers: the way from start-up to
// a lobby with its cards built, the current saloon's head-to-head cooldown
// and its popup, and screenshots that check the lobby's background.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "frame/display/GpuSpace.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/runtime/MainLoop.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "screens/lobby/WaitOrUnlockPanel.h"
#include "support/AppTest.h"

namespace test_support {

class LobbyAppTest : public AppTest {
protected:
    explicit LobbyAppTest(AppHarnessOptions options = {}) : AppTest(std::move(options)) {}
    ~LobbyAppTest() override { subscriptions.clear(); }

    screens::lobby::GpuSalonView& salon() {
        return *panel<screens::lobby::SaloonsPanel>("SaloonsPanel")->view().gpuView();
    }

    // From the start of the app in a landscape window to the lobby of the
    // player userId, its cards built and the loading view and cover gone.
    void enterLobby(Login login, const std::string& userId) {
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_NO_FATAL_FAILURE(
            startWith(login, [&] { return model().currentSaloon.get() != nullptr; }));
        ASSERT_EQ(model().player.get()->userId.get(), userId)
            << "another player than expected, so the start may be a first run";
        ASSERT_TRUE(runUntil([&] { return panel("SaloonsPanel") != nullptr; }))
            << "the first saloon join opened no lobby";
        ASSERT_TRUE(runUntil([&] {
            auto lobby = panel<screens::lobby::SaloonsPanel>("SaloonsPanel");
            auto* carousel = lobby->view().gpuView()->carouselView();
            return carousel != nullptr && !carousel->cards().empty() &&
                   root->preloader().loadingView() == nullptr &&
                   !frame::display::GpuSpace::space()->coverShowing();
        })) << "the lobby never built its cards";
        runFor(500);
    }

    // Starts a head-to-head cooldown in the current saloon that has just begun.
    void coolDownHeadToHead() {
        auto saloon = model().currentSaloon.get();
        model().player.get()->cooldown = frame::vos::PlayerVO::CooldownMap{
            {saloon->versusTimerId.get(), model().currentServerTime.get()}};
        runFor(1100);
    }
    // Taps the head-to-head button; the popup once laid out with its buttons, or null.
    std::shared_ptr<screens::lobby::WaitOrUnlockPanel> openHeadToHeadPopup() {
        tap(salon().pvpBtn->button());
        std::shared_ptr<screens::lobby::WaitOrUnlockPanel> popup;
        runUntil([&] {
            popup = panel<screens::lobby::WaitOrUnlockPanel>("WaitOrUnlockPanel");
            return popup && popup->view().isLaidOut() && !popup->view().buttons().empty();
        });
        return popup;
    }

    // The stage drawn into screenshots/name.png.
    void screenshot(const std::string& name) {
        auto drawing = drawStage();
        ASSERT_NE(drawing, nullptr);
        EXPECT_TRUE(save(*drawing, name + ".png", "screenshots")) << name << " was not written";
        // The lobby's picture covers the stage: no corner keeps the clear colour.
        EXPECT_NE(drawing->pixelAt(2, drawing->height() - 2) & 0xFFFFFF, 0u)
            << name << ": no background";
    }

    platform::bind::SubscriptionBag subscriptions;
};

}  // namespace test_support
