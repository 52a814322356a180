/*
 * Checks the loading screen from its progress bar through the login choice to the connecting line,
 * and the separate connect overlay, mostly by measuring bounds against the stage size. Each test
 * starts with a preloader view built on a landscape stage of 1365 by 768, with flat textures in
 * place of the art. The view moves between its states through showButtons, a tap on a button or a
 * login event on the core, and the tests follow it by which parts exist or are visible.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/loading/GpuConnectProgress.h"
#include "ui/loading/GpuPreloaderView.h"

using ui::gpu::GpuAbstractView;
using ui::loading::GpuConnectProgress;
using ui::loading::GpuPreloaderView;

namespace {

class LoadingViewTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because it provides the assets and the GPU root used
        // below.
        uitest::UiFixture::SetUp();
        // The embedded art at the generated sizes.
        const std::vector<std::tuple<std::string, int, int>> art = {
            {"loadingL", 1365, 768},          {"loadingP", 768, 1365},
            {"PreloaderBarBg0000", 600, 40},  {"PreloaderProgress0000", 590, 30},
            {"GuestButton0000", 260, 80},     {"FbButton0000", 260, 80},
            {"ConnectPreloader0000", 32, 32}, {"ConnectPreloader0001", 32, 32},
            {"SmallLoaderClip0000", 32, 32},
        };
        for (const auto& [name, width, height] : art) {
            assets->addTexture(name, platform::gpu::Texture::fromColor(width, height, 0xFF336699));
        }
        // The view builds itself inside make, so the textures must already be registered here; a
        // button whose art is not found turns into an invisible touch area.
        view = GpuAbstractView::make<GpuPreloaderView>();
        gpuRoot->addChild(view);
    }
    std::shared_ptr<GpuPreloaderView> view;
};

TEST_F(LoadingViewTest, PercentAnimatesFivePastTheValueAndShowsAtMostAHundred) {
    advance(1.0);
    EXPECT_EQ(view->percentText()->text(), "5%") << "0 at build animates to 5";
    // The tween aims 5 past the given value: 40 leads to 45. Half a second in, the display is
    // still short of that, and the next step lets it arrive.
    view->setPercent(40);
    advance(0.5);
    EXPECT_LT(view->displayPercent(), 45);
    advance(0.55);
    EXPECT_EQ(view->percentText()->text(), "45%");
    view->setPercent(95);
    advance(0.55);
    EXPECT_DOUBLE_EQ(view->displayPercent(), 100);
    EXPECT_EQ(view->percentText()->text(), "100%");
    EXPECT_FLOAT_EQ(view->bar()->bar().x(), 0) << "a full bar sits at the window's origin";
}

TEST_F(LoadingViewTest, TheSamePercentAgainLeavesTheBarAtRest) {
    view->setPercent(100);
    advance(0.6);
    // The display value itself is allowed past a full bar: 100 + 5 = 105.
    EXPECT_DOUBLE_EQ(view->displayPercent(), 105);
    // The loading driver repeats the percent on every poll of its progress.
    view->setPercent(100);
    // The tween engine is shared by the whole fixture, so this holds only while nothing else on
    // the stage is being animated either.
    EXPECT_FALSE(tweens.needsFrames()) << "a repeated percent restarted the bar's tween";
}

TEST_F(LoadingViewTest, LoginButtonsShowTheGeneratedArt) {
    view->showButtons(true, [](bool) {});
    ASSERT_NE(view->guestButton(), nullptr);
    for (auto* button : {view->guestButton(), view->socialButton()}) {
        EXPECT_FALSE(button->isInvisible()) << button->type() << " has no picture";
        EXPECT_FLOAT_EQ(button->button().width(), 260);
    }
    EXPECT_FALSE(view->bar()->visible());
    EXPECT_FALSE(view->percentText()->visible());
    EXPECT_EQ(view->state(), GpuPreloaderView::State::LoginChoice);
    // Landscape: touching at the picture's centre, the social button's
    // bottom 10 above the picture's, the guest button 3 higher.
    const auto guest = view->guestButton()->getBounds(view.get());
    const auto social = view->socialButton()->getBounds(view.get());
    // 682 is half of the picture's 1365 with the fraction dropped; the guest button ends where the
    // social button starts.
    EXPECT_FLOAT_EQ(guest.x + guest.width, 682);
    EXPECT_FLOAT_EQ(social.x, 682);
    EXPECT_FLOAT_EQ(social.y + social.height, 768 - 10);
    // In numbers, the social button ends at 768 - 10 = 758 and the guest button at 755.
    EXPECT_FLOAT_EQ(guest.y + guest.height, social.y + social.height - 3);
}

TEST_F(LoadingViewTest, PortraitLoginButtonsAreCentredTheSocialOneOverlappingTheGuestOne) {
    // The orientation is fixed when a view is built, so the resize has to come before make. The
    // fixture's own view stays landscape and is not measured here.
    ui::gpu::UiContext::resize(768, 1365);
    auto portrait = GpuAbstractView::make<GpuPreloaderView>();
    gpuRoot->addChild(portrait);
    portrait->showButtons(true, [](bool) {});
    const auto guest = portrait->guestButton()->getBounds(portrait.get());
    const auto social = portrait->socialButton()->getBounds(portrait.get());
    EXPECT_FLOAT_EQ(guest.x, (768 - 260) / 2.0f);
    EXPECT_FLOAT_EQ(social.x, (768 - 260) / 2.0f);
    EXPECT_FLOAT_EQ(guest.y + guest.height, 1365 - 5);
    // The guest button ends at 1360 and its art is 80 high, so it starts at 1280 and the social
    // button reaches down to 1285.
    EXPECT_FLOAT_EQ(social.y + social.height, guest.y + 5) << "not overlapping by 5";
    portrait->destroy();
}

TEST_F(LoadingViewTest, ConnectingLineStandsBesideTheSpinner) {
    view->showButtons(false, [](bool) {});
    ASSERT_NE(view->connectingGroup(), nullptr);
    const auto& children = view->connectingGroup()->children();
    ASSERT_EQ(children.size(), 2u) << "the spinner and the text";
    // These bounds are relative to the group, and the order of the children matters: the spinner
    // comes first. Its art is 32 wide, which leaves a small gap before the text at 35.
    const auto spinner = children[0]->bounds();
    const auto text = children[1]->bounds();
    EXPECT_FLOAT_EQ(text.x, 35);
    EXPECT_FLOAT_EQ(text.y, 2);
    EXPECT_LE(spinner.x + spinner.width, text.x) << "the spinner's art covers the text";
    const auto line = view->connectingGroup()->getBounds(view.get());
    EXPECT_GE(line.x, 0);
    EXPECT_LE(line.x + line.width, 1365) << "the line runs off the picture";
}

TEST_F(LoadingViewTest, GuestTapCallsBackOnceAndSwitchesToConnecting) {
    std::vector<bool> choices;
    view->showButtons(true, [&choices](bool guest) { choices.push_back(guest); });
    tap(*view->guestButton());
    EXPECT_EQ(choices, std::vector<bool>{true});
    EXPECT_EQ(view->guestButton(), nullptr) << "both buttons are gone";
    EXPECT_EQ(view->socialButton(), nullptr);
    ASSERT_NE(view->connectingGroup(), nullptr);
    EXPECT_TRUE(view->connectingGroup()->visible());
    EXPECT_EQ(animationClock.size(), 1u) << "the connecting animation runs";
}

TEST_F(LoadingViewTest, SocialLoginBegunElsewhereSwitchesToConnecting) {
    std::vector<bool> choices;
    view->showButtons(true, [&choices](bool guest) { choices.push_back(guest); });
    // The event arrives on the core without any button being tapped, so the view has to change
    // state by itself and must not report a choice through the callback.
    core->dispatchEvent(platform::mvc::Event(GpuPreloaderView::USER_DO_LOGIN));
    EXPECT_EQ(view->state(), GpuPreloaderView::State::Connecting);
    EXPECT_EQ(view->guestButton(), nullptr);
    EXPECT_TRUE(choices.empty());

    view->showButtons(true, [](bool) {});
    EXPECT_FALSE(view->connectingGroup()->visible()) << "new buttons hide the connecting line";
}

TEST_F(LoadingViewTest, ViewCoversTheStageAndKeepsItsBuildOrientation) {
    EXPECT_FLOAT_EQ(view->scaleX(), 1);
    ui::gpu::UiContext::resize(768, 1365);
    EXPECT_FLOAT_EQ(view->background()->width(), 1365) << "the landscape picture stays";
    // To cover a stage of 768 by 1365, the landscape picture needs the larger of 768 / 1365 and
    // 1365 / 768. Its height then fills the stage exactly and the surplus width falls outside.
    EXPECT_FLOAT_EQ(view->scaleX(), 1365.0f / 768.0f);
    EXPECT_FLOAT_EQ(view->y(), 1365 - 768 * view->scaleX());
}

TEST_F(LoadingViewTest, ConnectOverlayCoversTheStageAndFollowsResizes) {
    auto overlay = GpuAbstractView::make<GpuConnectProgress>();
    gpuRoot->addChild(overlay);
    EXPECT_FLOAT_EQ(overlay->background()->width(), 1365);
    ui::gpu::UiContext::resize(1024, 768);
    EXPECT_FLOAT_EQ(overlay->background()->width(), 1024);
    // The group is centred on the new width, 1024 / 2 = 512; the tolerance leaves room for
    // rounding to whole pixels.
    EXPECT_NEAR(overlay->group()->x() + overlay->group()->width() / 2, 512, 0.5);
    overlay->destroy();
    // A resize after destroy has to pass without bringing the overlay back.
    ui::gpu::UiContext::resize(1365, 768);
    EXPECT_EQ(overlay->parent(), nullptr);
}

}  // namespace
