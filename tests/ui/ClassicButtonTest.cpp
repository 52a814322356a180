/*
 * Drives the classic button through the events its graphic and the stage would receive, and checks
 * the click callback, the label and the interchangeable press and hover effects. The fixture
 * supplies a graphic that is already on the stage and has a label child; a Button is then wrapped
 * around it, and the effect moves, scales or dims that graphic. Tweened effects are read after
 * advance(), while the default effect's press shows at once.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "ui/classic/Button.h"
#include "ui/classic/DefaultButtonEffects.h"
#include "ui/classic/GrowButtonEffect.h"
#include "ui/classic/SolitaireButtonEffects.h"

using namespace ui::classic;
using ui::gpu::TextContent;

namespace {

class ClassicButtonTest : public uitest::UiFixture {
protected:
    // y is the rest position from which the effects are measured. The graphic has to be on the
    // stage, because a button lets go of a graphic that leaves it.
    std::shared_ptr<ButtonGraphic> graphic(double y = 100) {
        auto made = std::make_shared<ButtonGraphic>();
        made->y = y;
        auto label = std::make_shared<ClassicTextField>();
        label->setName("label_txt");
        made->addChild(label);
        layer("panelsContainer").addChild(made);
        return made;
    }
    // The event goes straight to the graphic and does not bubble. No hit test is involved, so a
    // disabled button receives it too and has to decide by itself what to ignore.
    void pointer(ButtonGraphic& target, const char* type) {
        target.dispatchEvent(platform::mvc::Event(type, {}, {}, platform::mvc::Bubbles::No));
    }
    // The release is sent to the stage and not to the graphic, so a button has to listen there;
    // that also covers a pointer let go outside the button.
    void release() {
        stage.dispatchEvent(
            platform::mvc::Event(ButtonGraphic::MOUSE_UP, {}, {}, platform::mvc::Bubbles::No));
    }
};

// The press moves the graphic 2 units down, from 100 to 102, and the release brings it back, while
// the 0.5 dimming of the disabled state stays. Only the click depends on clickWhenDisabled.
TEST_F(ClassicButtonTest, DisabledButtonClicksOnlyWhenAskedToYetStillMovesUnderTheDefaultEffect) {
    for (bool clickWhenDisabled : {true, false}) {
        int clicks = 0;
        auto g = graphic();
        Button button(
            g, [&clicks](Button&) { ++clicks; }, TextContent::plain("Go"), {}, clickWhenDisabled,
            true, std::make_shared<DefaultButtonEffects>());
        button.setEnabled(false);
        pointer(*g, ButtonGraphic::CLICK);
        EXPECT_EQ(clicks, clickWhenDisabled ? 1 : 0) << "clickWhenDisabled " << clickWhenDisabled;
        pointer(*g, ButtonGraphic::MOUSE_DOWN);
        EXPECT_DOUBLE_EQ(g->y, 102);
        release();
        EXPECT_DOUBLE_EQ(g->y, 100);
        EXPECT_DOUBLE_EQ(g->colorMultiplier, 0.5);
    }
}

TEST_F(ClassicButtonTest, LabelIsSetAndBoundToItsKey) {
    // The entry has to exist before the button is built, since the label is filled during
    // construction.
    dictionary["play"] = "Play";
    auto g = graphic();
    Button button(g, nullptr, TextContent::ofKey("play"));
    auto* label = dynamic_cast<ClassicTextField*>(button.getChildByName("label_txt"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->key, "play");
    EXPECT_TRUE(label->fitToBox);
    EXPECT_FALSE(label->selectable);
}

// A lift goes 2 units up from the rest position, 100 to 98. If it started from wherever the
// interrupted out-tween had got to, say 99, the second one would end at 97 and the button would
// creep upwards with repeated hovering.
TEST_F(ClassicButtonTest, SolitaireLiftStartsFromRestEvenDuringTheOutTween) {
    auto& sounds = record(frame::sound::ExternalSoundEvent::PLAY_SOUND);
    auto g = graphic(100);
    auto effect = std::make_shared<SolitaireButtonEffects>();
    Button button(g, nullptr, {}, {}, false, true, effect);
    pointer(*g, ButtonGraphic::ROLL_OVER);
    advance(0.3);
    EXPECT_DOUBLE_EQ(g->y, 98);
    ASSERT_TRUE(g->shadow.has_value());
    EXPECT_DOUBLE_EQ(g->shadow->distance, 2);
    pointer(*g, ButtonGraphic::ROLL_OUT);
    advance(0.2);  // the out-tween runs
    pointer(*g, ButtonGraphic::ROLL_OVER);
    advance(0.3);
    EXPECT_DOUBLE_EQ(g->y, 98) << "the second lift starts from the rest position";
    EXPECT_EQ(sounds.size(), 2u) << "a mouse-over sound each time";
}

// The pressed position is 2 below rest, 102, and not 2 below the lifted 98. Releasing does not
// undo it; the roll-out does, and it also fades the shadow before removing it.
TEST_F(ClassicButtonTest, SolitairePressedButtonStaysDownUntilThePointerLeaves) {
    auto g = graphic(100);
    auto effect = std::make_shared<SolitaireButtonEffects>();
    Button button(g, nullptr, {}, {}, false, false, effect);
    pointer(*g, ButtonGraphic::ROLL_OVER);
    advance(0.3);
    pointer(*g, ButtonGraphic::MOUSE_DOWN);
    release();
    advance(0.3);
    EXPECT_DOUBLE_EQ(g->y, 102);
    pointer(*g, ButtonGraphic::ROLL_OUT);
    advance(0.4);
    EXPECT_DOUBLE_EQ(g->y, 100);
    EXPECT_FALSE(g->shadow.has_value()) << "the shadow is removed after it fades";
}

TEST_F(ClassicButtonTest, GrowEffectScalesInsteadOfLifting) {
    auto g = graphic(100);
    Button button(g, nullptr, {}, {}, false, false, std::make_shared<GrowButtonEffect>());
    pointer(*g, ButtonGraphic::ROLL_OVER);
    advance(0.3);
    EXPECT_DOUBLE_EQ(g->scaleX, GrowButtonEffect::GROWTH);
    EXPECT_DOUBLE_EQ(g->y, 100);
    button.setEnabled(false);
    EXPECT_FALSE(g->mouseChildren());
}

// Counts the calls that reach the effect and passes them on, so the button behaves as it would
// with the default one.
class CountingEffect : public DefaultButtonEffects {
public:
    void setEnabled(ButtonGraphic& graphic, bool enabled) override {
        ++calls;
        DefaultButtonEffects::setEnabled(graphic, enabled);
    }
    int calls = 0;
};

TEST_F(ClassicButtonTest, SettingTheCurrentEnabledStateCallsNoEffect) {
    auto effect = std::make_shared<CountingEffect>();
    Button button(graphic(), nullptr, {}, {}, false, true, effect);
    button.setEnabled(true);
    // Zero also shows that building the button does not call setEnabled on the effect.
    EXPECT_EQ(effect->calls, 0);
    button.setEnabled(false);
    EXPECT_EQ(effect->calls, 1);
}

TEST_F(ClassicButtonTest, ButtonKeepsTheEffectItWasBuiltWith) {
    // globalEffect is shared by all buttons built without an effect of their own, so it is saved
    // here and put back at the end to keep later tests unaffected.
    auto previous = Button::globalEffect;
    Button before(graphic(), nullptr);
    Button::globalEffect = std::make_shared<SolitaireButtonEffects>();
    Button after(graphic(), nullptr);
    EXPECT_NE(dynamic_cast<DefaultButtonEffects*>(&before.effect()), nullptr);
    EXPECT_NE(dynamic_cast<SolitaireButtonEffects*>(&after.effect()), nullptr);
    Button::globalEffect = previous;
}

// The test's own pointer keeps the graphic alive after it is removed, so a click can still be sent
// to it and must find no listener that counts it.
TEST_F(ClassicButtonTest, ButtonForgetsItsGraphicWhenItLeavesTheStage) {
    int clicks = 0;
    auto g = graphic();
    Button button(g, [&clicks](Button&) { ++clicks; });
    g->removeFromParent();
    EXPECT_EQ(button.graphics(), nullptr);
    pointer(*g, ButtonGraphic::CLICK);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
