/*
 * Checks four small GPU controls: grouped tabs, an on/off toggle, a countdown dial and two kinds
 * of progress bar. The tabs are the only ones that depend on each other: they find their group
 * through a static registry, so selecting one changes its neighbours and a destroyed tab has to
 * leave the registry. The other controls are driven directly through their setters and handlers
 * and compared with worked values.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "ui/controls/GpuCountdown.h"
#include "ui/controls/GpuRadioButton.h"
#include "ui/controls/GpuToggleButton.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/ProgressBarMoveCR.h"

using namespace ui::controls;
using ui::gpu::GpuAbstractView;

namespace {

class ControlsTest : public uitest::UiFixture {
protected:
    // Four frames of 120 x 40 in different colours, one set for each tab.
    std::vector<platform::gpu::Texture> tabArt() {
        std::vector<platform::gpu::Texture> frames;
        for (std::uint32_t color : {0xFF111111u, 0xFF222222u, 0xFF333333u, 0xFF444444u}) {
            frames.push_back(platform::gpu::Texture::fromColor(120, 40, color));
        }
        return frames;
    }
};

TEST_F(ControlsTest, TappedTabCallsBackSelectsItselfAndReleasesItsGroupOnly) {
    std::vector<std::string> calls;
    auto callback = [&calls](const std::string& type, const std::string& group) {
        calls.push_back(type + "/" + group);
    };
    RadioOptions options;
    options.label = "Tab";
    auto week = GpuAbstractView::make<GpuRadioButton>("week", tabArt(), callback, "board", options);
    auto all = GpuAbstractView::make<GpuRadioButton>("all", tabArt(), callback, "board", options);
    auto other = GpuAbstractView::make<GpuRadioButton>("x", tabArt(), callback, "friends", options);
    // Moved clear of the other two, which stay at 0 and are 120 wide, so the tap can reach this
    // tab only.
    all->setX(200);
    for (const auto& tab : {week, all, other}) {
        gpuRoot->addChild(tab);
    }
    week->setSelected(true);
    other->setSelected(true);
    all->setSelected(false);

    tap(*all);
    EXPECT_EQ(calls, std::vector<std::string>{"all/board"});
    EXPECT_TRUE(all->isSelected());
    EXPECT_FALSE(week->isSelected());
    EXPECT_TRUE(other->isSelected()) << "another group is left alone";
    EXPECT_FALSE(all->button().touchable()) << "the selected tab cannot be tapped again";
    EXPECT_EQ(all->label()->color(), options.fcd);
    EXPECT_EQ(week->label()->color(), options.fce);

    week->destroy();
    EXPECT_EQ(GpuRadioButton::relatedButtons["board"].count("week"), 0u);
    // The registry is static and outlives the test, so the remaining tabs have to be taken out as
    // well.
    all->destroy();
    other->destroy();
}

TEST_F(ControlsTest, ToggleCallsBackWithTheOldStateThenFlips) {
    bool seenOn = false;
    // Declared before it is assigned because the callback reads it through a reference. The
    // pointer is still null while the toggle is being built, so the callback must not run before
    // that is done.
    std::shared_ptr<GpuToggleButton> toggle;
    toggle = std::make_shared<GpuToggleButton>(
        "Music", [&](const std::string&) { seenOn = toggle->isOn(); }, true);
    toggle->onTriggeredHandler();
    EXPECT_TRUE(seenOn);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->muteState().visible());
    EXPECT_TRUE(toggle->unmuteState().visible());
    toggle->setIsOn(true);
    EXPECT_FALSE(toggle->unmuteState().visible()) << "writing the state calls nothing";
}

// The frame runs from 1 at the end to 99 at the start, and half the time gives 49. A total of 0
// must not break the division: 10 of 0 counts as full, 0 of 0 gives frame 0. Hours are not
// wrapped, so 360000 s reads 100:00:00.
TEST_F(ControlsTest, CountdownFrameAndTimeText) {
    auto dial = GpuAbstractView::make<GpuCountdown>();
    gpuRoot->addChild(dial);
    struct Case {
        int remaining;
        int total;
        int frame;
        std::string text;
    };
    for (const Case& c : {Case{250, 250, 99, "00:04:10"}, Case{0, 250, 1, "00:00:00"},
                          Case{125, 250, 49, "00:02:05"}, Case{360000, 360000, 99, "100:00:00"},
                          Case{10, 0, 99, "00:00:10"}, Case{0, 0, 0, "00:00:00"}}) {
        dial->updateTime(c.remaining, c.total);
        EXPECT_EQ(dial->frame(), c.frame) << c.remaining << " of " << c.total;
        EXPECT_EQ(dial->timeText()->text(), c.text);
    }
}

// This bar slides its 200 wide picture in from the left. Progress 0 still leaves 10 percent of it,
// 20 units, in view, hence x = -180.
TEST_F(ControlsTest, BarsShowTheirShareOfThePicture) {
    ProgressBar bar(platform::gpu::Texture::fromColor(200, 20, 0xFF00FF00), std::nullopt, 10);
    EXPECT_FLOAT_EQ(bar.bar().x(), -200) << "nothing shows before the first progress";
    bar.setProgress(0);
    EXPECT_FLOAT_EQ(bar.bar().x(), -180) << "the last 20 units show at the left end";
    bar.setProgress(100);
    EXPECT_FLOAT_EQ(bar.bar().x(), 0);

    // This one keeps the picture in place and cuts it: 50 percent of 200 gives a clip 100 wide.
    // Unlike the sliding bar, it shows everything before the first progress.
    ProgressBarMoveCR revealed(platform::gpu::Texture::fromColor(200, 20, 0xFF00FF00));
    EXPECT_FALSE(revealed.clip().clipRect().has_value()) << "whole until the first progress";
    revealed.setProgress(50);
    EXPECT_EQ(revealed.clip().clipRect(), (platform::gpu::Rectangle{0, 0, 100, 20}));
}

}  // namespace
