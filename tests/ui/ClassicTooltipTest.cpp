/*
 * Checks when a classic tooltip appears, where it stands, how large it gets and what takes it
 * away. The pointer is imitated by roll-over and roll-out events on a target on the stage, and
 * advance() runs the delay and the fade. A tooltip on screen has two halves, one in the classic
 * tooltip layer and one in the GPU layer, and the tests expect both to come and go together. The
 * delayed calls run on the fixture's tween engine, which is handed to TweenUtil for the length of
 * a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "frame/korvessa/utils/TweenUtil.h"
#include "platform/gpu/Quad.h"
#include "ui/classic/Tooltip.h"

namespace {

using frame::korvessa::utils::TweenUtil;
using platform::classic::DisplayObjectContainer;
using ui::classic::Tooltip;
using ui::classic::TooltipBase;

class ClassicTooltipTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        TweenUtil::setEngine(&tweens);
        dictionary["tip_undo"] = "Undo the last move";
        target = std::make_shared<DisplayObjectContainer>();
        layer("panelsContainer").addChild(target);
    }
    // The order matters: the tooltip goes first, while the layers and the tween engine are still
    // there for it to cancel a pending showing, and the engine is taken from TweenUtil last.
    void TearDown() override {
        tooltip.reset();
        target.reset();
        UiFixture::TearDown();
        TweenUtil::setEngine(nullptr);
    }

    void rollOver(platform::gpu::Point at = {400, 300}) {
        platform::mvc::Event event(TooltipBase::ROLL_OVER, at);
        target->dispatchEvent(event);
    }
    void rollOut() {
        platform::mvc::Event event(TooltipBase::ROLL_OUT);
        target->dispatchEvent(event);
    }
    // Both layers must hold exactly one child, and it must be this tooltip. The counts are tested
    // before the children are read, and the comparison with tooltip.get() fails first when there
    // is no tooltip, so the last term never goes through a null pointer.
    bool showing() const {
        auto* classic = &const_cast<ClassicTooltipTest*>(this)->layer("tooltipContainer");
        auto* gpu = &const_cast<ClassicTooltipTest*>(this)->gpuLayer("GPU_tooltipContainer");
        return classic->numChildren() == 1 && gpu->numChildren() == 1 &&
               &classic->getChildAt(0) == tooltip.get() && gpu->getChildAt(0) == tooltip->tooltip();
    }

    std::shared_ptr<DisplayObjectContainer> target;
    std::shared_ptr<Tooltip> tooltip;
};

// The checks fall at 0.45 s, 0.55 s and 0.75 s after the roll-over: hidden, shown, fully opaque.
// The text field is 20 wider than the text and the background 40 wider; its height is 14 per line
// plus 36, so 50 for one line.
TEST_F(ClassicTooltipTest, ShowsHalfASecondAfterTheRollOverBelowThePointerAndFadesIn) {
    tooltip = std::make_shared<Tooltip>(target, "tip_undo");
    EXPECT_FLOAT_EQ(tooltip->tooltip()->alpha(), 0);
    rollOver({400, 300});
    advance(0.45);
    EXPECT_FALSE(showing()) << "not before half a second";
    advance(0.1);
    ASSERT_TRUE(showing());
    EXPECT_FLOAT_EQ(tooltip->tooltip()->x(), 400);
    EXPECT_FLOAT_EQ(tooltip->tooltip()->y(), 315) << "15 below the pointer";
    advance(0.2);
    EXPECT_FLOAT_EQ(tooltip->tooltip()->alpha(), 1);

    EXPECT_EQ(tooltip->textField()->text(), "Undo the last move");
    EXPECT_EQ(tooltip->textField()->key(), "tip_undo");
    EXPECT_EQ(tooltip->descriptionField()->text(), "");
    const float textWidth = tooltip->textField()->textBounds().width;
    EXPECT_NEAR(tooltip->textField()->width(), textWidth + 20, 0.5);
    EXPECT_NEAR(tooltip->back()->width(), textWidth + 40, 0.5);
    EXPECT_NEAR(tooltip->back()->height(), 14 + 36, 0.5) << "one line";
    auto* view = dynamic_cast<platform::gpu::Container*>(tooltip->tooltip());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getChildAt(0), tooltip->back()) << "the background lies at the bottom";
    EXPECT_FALSE(tooltip->art()->getChildByName("background_mc")->visible());

    // No time passes after the roll-out, so both halves have to be removed at once and not by a
    // fade.
    rollOut();
    EXPECT_EQ(layer("tooltipContainer").numChildren(), 0u);
    EXPECT_EQ(gpuLayer("GPU_tooltipContainer").numChildren(), 0u);
}

// The roll-out at 0.3 s has to cancel the waiting call; otherwise the tooltip would open at 0.5 s
// with the pointer gone.
TEST_F(ClassicTooltipTest, APointerThatLeavesWithinHalfASecondShowsNothing) {
    tooltip = std::make_shared<Tooltip>(target, "tip_undo");
    rollOver();
    advance(0.3);
    rollOut();
    advance(1);
    EXPECT_EQ(layer("tooltipContainer").numChildren(), 0u);
    EXPECT_EQ(gpuLayer("GPU_tooltipContainer").numChildren(), 0u);
}

TEST_F(ClassicTooltipTest, EachShowingPicksUpTheLanguageAndLongTextsWrapIntoTallerBackgrounds) {
    tooltip = std::make_shared<Tooltip>(target, "tip_undo");
    // Changed after the tooltip was built, so the new text can appear only if it is looked up
    // again on showing.
    dictionary["tip_undo"] =
        "Den letzten Zug zurücknehmen, solange die Runde noch läuft und "
        "noch Zeit bleibt";
    rollOver();
    advance(0.6);
    ASSERT_TRUE(showing());
    const size_t lines = tooltip->textField()->layout().lines.size();
    EXPECT_EQ(tooltip->textField()->text(), dictionary["tip_undo"]);
    ASSERT_GT(lines, 1u) << "a text longer than 200 units wraps";
    // Two lines, for example, give 2 * 14 + 36 = 64. The width is bounded by the 200 at which text
    // wraps plus the 40 of the background, with half a unit of tolerance.
    EXPECT_NEAR(tooltip->back()->height(), static_cast<float>(lines) * 14 + 36, 0.5);
    EXPECT_LE(tooltip->back()->width(), 240.5f);

    // A key the dictionary lacks is shown in brackets, and the parameters are kept all the same.
    tooltip->updateByKey("missing_key", {{"n", "3"}});
    EXPECT_EQ(tooltip->textField()->text(), "[missing_key]");
    EXPECT_EQ(tooltip->params().at("n"), "3");
}

TEST_F(ClassicTooltipTest, ATargetLeavingTheStageTakesItsTooltipAwayAndDisarmsIt) {
    tooltip = std::make_shared<Tooltip>(target, "tip_undo");
    rollOver();
    advance(0.6);
    ASSERT_TRUE(showing());
    target->removeFromParent();
    EXPECT_EQ(layer("tooltipContainer").numChildren(), 0u);
    EXPECT_EQ(gpuLayer("GPU_tooltipContainer").numChildren(), 0u);
    EXPECT_FALSE(tooltip->isArmed());

    // Coming back to the stage does not arm the tooltip again.
    layer("panelsContainer").addChild(target);
    rollOver();
    advance(1);
    EXPECT_EQ(layer("tooltipContainer").numChildren(), 0u) << "a disarmed tooltip stays hidden";
}

// Destroyed 0.2 s into the delay, so the showing is still pending; advancing a full second passes
// the moment when it would have opened.
TEST_F(ClassicTooltipTest, DestroyCancelsAPendingShowingAndForgetsTheArt) {
    tooltip = std::make_shared<Tooltip>(target, "tip_undo",
                                        std::map<std::string, std::string>{{"a", "b"}}, true);
    EXPECT_TRUE(tooltip->oversize());
    rollOver();
    advance(0.2);
    tooltip->destroy();
    EXPECT_EQ(tooltip->back(), nullptr);
    EXPECT_TRUE(tooltip->params().empty());
    advance(1);
    EXPECT_EQ(layer("tooltipContainer").numChildren(), 0u);
    EXPECT_FALSE(tooltip->isArmed());
}

// A null target is allowed at construction: the tooltip stays unarmed until init() supplies one.
TEST_F(ClassicTooltipTest, ABaseWithoutATargetWaitsForInitAndAFreedTooltipLeavesNoCallBehind) {
    auto art = platform::gpu::Quad::create(120, 40);
    auto base = std::make_shared<TooltipBase>(nullptr, art);
    EXPECT_FALSE(base->isArmed());
    base->init(target, art);
    EXPECT_TRUE(base->isArmed());
    rollOver({1450, 690});
    base.reset();
    advance(1);
    EXPECT_EQ(layer("tooltipContainer").numChildren(), 0u)
        << "the freed tooltip's call was cancelled";

    tooltip = std::make_shared<Tooltip>(target, "tip_undo");
    // Both tooltips listen to the same target, so one roll-over makes two requests, and the one
    // built second wins.
    auto plain = std::make_shared<TooltipBase>(target, art);
    rollOver({1450, 690});
    advance(0.6);
    EXPECT_EQ(&layer("tooltipContainer").getChildAt(0), plain.get())
        << "at most one tooltip shows: the later request wins";
    // At the pointer plus its offset the right edge would be at 120 + 1450 + 15 = 1585, which is
    // 85 past 1500, so x moves back to 1365. That leaves 15 units up to the edge.
    EXPECT_FLOAT_EQ(art->x(), 1450 - (120 + 1450 + 15 - 1500));
    EXPECT_FLOAT_EQ(art->y(), 690 - 40) << "near the bottom it stands above the pointer";
}

}  // namespace
