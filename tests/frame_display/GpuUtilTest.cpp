#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "frame/core/utils/RandomSource.h"
#include "frame/gpu/FontAssets.h"
#include "frame/gpu/GpuSpriteUtil.h"
#include "frame/gpu/GpuUtil.h"
#include "frame/gpu/TextStyle.h"
#include "frame_utils/RandomScope.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/ColorMatrix.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/native/DeviceInfoFake.h"
#include "platform/tween/TweenEngine.h"

namespace frame::gpu {
namespace {

using platform::gpu::TextFilter;

class NoImages final : public platform::assets::ImageDecoder {
public:
    std::shared_ptr<platform::gpu::TextureSource> decodeFile(
        const std::filesystem::path&) override {
        return nullptr;
    }
};

class GpuUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        GpuUtil::setSharedAssets(&assets);
        GpuUtil::setDeviceInfo(&device);
    }
    void TearDown() override {
        GpuUtil::setSharedAssets(nullptr);
        GpuUtil::setDeviceInfo(nullptr);
    }
    platform::assets::AssetManager assets{std::make_shared<NoImages>()};
    platform::native::DeviceInfoFake device;
};

TEST_F(GpuUtilTest, AColourTextureIsMadeOnceWhateverSizeIsAskedLater) {
    auto first = GpuUtil::getTextureFromColor(1, 1, 0xFFFFFFFF);
    auto second = GpuUtil::getTextureFromColor(50, 20, 0xFFFFFFFF);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second.width(), 1);
    EXPECT_TRUE(assets.getTexture("empty_4294967295").has_value());
    auto image = GpuUtil::getImgFromColor(300, 10, 0xFF00FF00);
    EXPECT_EQ(image->texture().width(), 100) << "image textures are asked for at 100 x 100";
    EXPECT_EQ(image->width(), 300);
    EXPECT_EQ(image->height(), 10);
}

TEST_F(GpuUtilTest, NineSliceInsetsLeaveTheStretchableCentre) {
    assets.addTexture("panel0000", platform::gpu::Texture::fromColor(100, 60, 0xFF336699));
    auto image = GpuUtil::getNineSliceImage("panel", 400, 200, 20);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->grid(), (platform::gpu::Rectangle{20, 20, 60, 20}));
    EXPECT_EQ(image->width(), 400);
    EXPECT_EQ(image->height(), 200);
    auto uneven = GpuUtil::getNineSliceImage("panel", 100, 100, 10, 5);
    EXPECT_EQ(uneven->grid(), (platform::gpu::Rectangle{10, 5, 80, 50}));
    EXPECT_EQ(GpuUtil::getNineSliceImage("missing", 10, 10, 2), nullptr);
}

TEST_F(GpuUtilTest, ThePlatformComesFromTheOperatingSystemText) {
    EXPECT_EQ(GpuUtil::platformOf("iPhone OS 9.3"), "iOS");
    EXPECT_EQ(GpuUtil::platformOf("iPad OS 9.3"), "iOS");
    EXPECT_EQ(GpuUtil::platformOf("Linux 3.4"), "Android");
    EXPECT_EQ(GpuUtil::platformOf("Windows 10"), "OtherOS");
    device.os = "Linux 6.1";
    EXPECT_EQ(GpuUtil::getPlatform(), "Android");
    EXPECT_EQ(GpuUtil::getPlatform(false), "FB");
}

TEST_F(GpuUtilTest, PhonesHaveADiagonalUnderSixInches) {
    device.dpi = 441;
    EXPECT_EQ(GpuUtil::getMobileDeviceType(1080, 1920), "phone");
    device.dpi = 264;
    EXPECT_EQ(GpuUtil::getMobileDeviceType(1536, 2048), "tablet");
    device.dpi = 0;
    EXPECT_EQ(GpuUtil::getMobileDeviceType(1080, 1920), "tablet");
}

TEST_F(GpuUtilTest, DeviceFactsAreEmptyWhenTheExtensionKnowsNothing) {
    EXPECT_EQ(GpuUtil::getMobileDeviceInfo().model, "");
    EXPECT_EQ(GpuUtil::getMACAddress(), "");
    device.record = platform::native::DeviceRecord{"Android", "Maker", "M1", "phone-1"};
    device.interfaces =
        std::vector<platform::native::NetworkInterface>{{"lo", ""}, {"wlan0", "AA:BB:CC:00:11:22"}};
    auto info = GpuUtil::getMobileDeviceInfo();
    EXPECT_EQ(info.os, "Android");
    EXPECT_EQ(info.manufacturer, "Maker");
    EXPECT_EQ(info.model, "M1");
    EXPECT_EQ(info.name, "phone-1");
    EXPECT_EQ(GpuUtil::getMACAddress(), "AA:BB:CC:00:11:22");
}

TEST_F(GpuUtilTest, ATextFieldMadeWithOneFilterCarriesAListOfOne) {
    auto field = GpuUtil::createTextField(FontAssets::CPB.fontName, 24, 0xFFCC00, 200, 40,
                                          FontAssets::DS_BLACK_FILTERS[0], "left", true, 0.5f);
    ASSERT_EQ(field->filters().size(), 1u);
    EXPECT_EQ(field->filters()[0], TextFilter::dropShadow(1, 45, 0x000000, 1));
    EXPECT_EQ(field->format().fontName, "CPB");
    EXPECT_TRUE(field->format().bold);
    EXPECT_EQ(field->hAlign(), platform::gpu::HAlign::Left);
    EXPECT_TRUE(field->autoScale());
    EXPECT_FALSE(field->touchable());
    EXPECT_FLOAT_EQ(field->alpha(), 0.5f);
    EXPECT_EQ(field->text(), "");
    auto labelled =
        GpuUtil::createTextField("CPB", 20, 0xFFFFFF, 100, 30, FontAssets::BTN_LABEL_FILTERS);
    EXPECT_EQ(labelled->filters(),
              (std::vector<TextFilter>{TextFilter::dropShadow(1, 70, 0x003300, 1),
                                       TextFilter::glow(0x000000, 1, 2, 2, 3)}));
}

TEST_F(GpuUtilTest, TheResultPresetsDifferOnlyInTheirColours) {
    ASSERT_EQ(FontAssets::WIN_FILTERS.size(), 6u);
    ASSERT_EQ(FontAssets::LOSE_FILTERS.size(), 6u);
    EXPECT_EQ(FontAssets::WIN_FILTERS[1].colors,
              (std::vector<std::uint32_t>{0xFFFF66, 0xFFCC00, 0xFF9900, 0xFF7800}));
    EXPECT_EQ(FontAssets::LOSE_FILTERS[2].highlightColor, 0x999999u);
    EXPECT_EQ(FontAssets::LOSE_FILTERS[3].color, 0xFFFFFFu);
    EXPECT_EQ(FontAssets::WIN_FILTERS[5], FontAssets::LOSE_FILTERS[5]);
}

TEST(TextStyleTest, StyleOverridesBaseAndApplyStyleSetsFiltersBoxAndOffsets) {
    TextStyle style({{"size", 30}, {"glowStrength", 2}, {"bold", "yes"}},
                    {{"size", 18},
                     {"color", 0xFF0000},
                     {"shadowStrength", 1},
                     {"width", 120},
                     {"height", 40},
                     {"x", 10},
                     {"y", 5},
                     {"offsets", {{"x", 3}, {"y", -2}}}});
    EXPECT_EQ(style.size, 30);
    EXPECT_EQ(style.color, 0xFF0000u);
    EXPECT_FALSE(style.bold) << "a member of the wrong type was copied";
    platform::gpu::TextField field(10, 10);
    TextStyle::applyStyle(field, style);
    ASSERT_EQ(field.filters().size(), 2u);
    EXPECT_EQ(field.filters()[0].kind, TextFilter::Kind::Glow);
    EXPECT_EQ(field.filters()[1].kind, TextFilter::Kind::DropShadow);
    EXPECT_EQ(field.x(), 13);
    EXPECT_EQ(field.y(), 3);
    EXPECT_EQ(field.format().size, 30);
    EXPECT_EQ(field.format().fontName, "Times New Roman");
    EXPECT_EQ(TextStyle(style.toObject()).toObject(), style.toObject());
}

TEST(TextStyleTest, CreateStyleTakesEffectsAndBox) {
    auto style = TextStyle::createStyle("CPB", 22, 0xFFFFFF, {{"shadowStrength", 3}}, "right", true,
                                        platform::gpu::Rectangle{1, 2, 30, 40});
    EXPECT_EQ(style.shadowStrength, 3);
    EXPECT_EQ(style.hAlign, "right");
    EXPECT_EQ(style.width, 30);
    auto field = GpuUtil::createTextFieldFromStyle(style);
    EXPECT_EQ(field->hAlign(), platform::gpu::HAlign::Right);
    EXPECT_EQ(field->filters().size(), 1u);
    EXPECT_FALSE(field->touchable());
}

TEST(GpuSpriteUtilTest, GreyOutAveragesTheColoursAndKeepsAlpha) {
    auto quad = platform::gpu::Quad::create(10, 10);
    GpuSpriteUtil::greyOut(*quad, 0.4f);
    EXPECT_FLOAT_EQ(quad->alpha(), 0.4f);
    ASSERT_TRUE(quad->colorMatrix().has_value());
    EXPECT_EQ(quad->colorMatrix()->apply(0x80FF0000), 0x80555555u);
}

TEST(GpuUtilTweenTest, FadeRemovesTheObjectOrHidesIt) {
    platform::tween::TweenEngine tweens;
    auto parent = platform::gpu::Container::create();
    auto gone = platform::gpu::Quad::create(10, 10);
    auto hidden = platform::gpu::Quad::create(10, 10);
    parent->addChild(gone);
    parent->addChild(hidden);
    GpuUtil::fade(tweens, gone);
    GpuUtil::fade(tweens, hidden, 0.3, false);
    for (int i = 0; i < 30; ++i)
        tweens.step(1.0 / 60);
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(hidden->parent(), parent.get());
    EXPECT_FALSE(hidden->visible());
    EXPECT_FLOAT_EQ(hidden->alpha(), 1);
}

TEST(GpuUtilTweenTest, JiggleHopsWobblesAndComesBackAfterARandomStart) {
    frame_utils_test::RandomScope random(
        std::make_shared<frame::core::utils::ScriptedRandomSource>(std::vector<double>{0.5}));
    platform::tween::TweenEngine tweens;
    auto quad = platform::gpu::Quad::create(40, 20);
    quad->setPosition(100, 100);
    auto handle = GpuUtil::jiggle(tweens, quad, 1, 1, 0);
    EXPECT_FLOAT_EQ(quad->pivotX(), 20);
    EXPECT_FLOAT_EQ(quad->pivotY(), 10);
    EXPECT_FLOAT_EQ(quad->x(), 120) << "centring the pivot keeps the object in place";
    EXPECT_FLOAT_EQ(quad->y(), 110);

    const float wobble = static_cast<float>(std::numbers::pi / 12);
    tweens.step(0.5);
    EXPECT_FLOAT_EQ(quad->y(), 110) << "the random start of 0.5 s has just passed";
    tweens.step(0.2);
    EXPECT_NEAR(quad->y(), 100, 1e-3) << "up 10 units in 0.2 s";
    tweens.step(0.1);
    EXPECT_NEAR(quad->rotation(), -wobble, 1e-4);
    tweens.step(0.1);
    EXPECT_NEAR(quad->rotation(), wobble, 1e-4);
    tweens.step(0.2);
    EXPECT_NEAR(quad->y(), 110, 1e-3);
    EXPECT_NEAR(quad->rotation(), 0, 1e-4);
    tweens.step(0.01);
    EXPECT_FALSE(handle.isActive()) << "no repeat was asked for";
}

TEST(GpuUtilTweenTest, JiggleRepeatsAfterItsDelayAndKeepsAnObjectNobodyElseHolds) {
    frame_utils_test::RandomScope random(
        std::make_shared<frame::core::utils::ScriptedRandomSource>(std::vector<double>{0}));
    platform::tween::TweenEngine tweens;
    auto quad = platform::gpu::Quad::create(40, 20);
    std::weak_ptr<platform::gpu::Node> watch = quad;
    auto handle = GpuUtil::jiggle(tweens, quad, 2, 3, -1, 1);
    quad.reset();
    ASSERT_FALSE(watch.expired()) << "a running jiggle keeps its object";
    auto node = watch.lock();
    const float restY = node->y();
    // One run at speed 2: 0.1 up, six wobbles of 0.05, 0.1 down.
    tweens.step(0.5);
    EXPECT_NEAR(node->y(), restY, 1e-3);
    tweens.step(1.0);
    tweens.step(0.1);
    EXPECT_NEAR(node->y(), restY - 10, 1e-3) << "the second run hops after the 1 s pause";
    EXPECT_TRUE(handle.isActive());
    node.reset();
    handle.cancel();
    tweens.step(0.01);
    EXPECT_TRUE(watch.expired()) << "a cancelled jiggle lets its object go";
    EXPECT_FALSE(GpuUtil::jiggle(tweens, nullptr).isActive());
}

TEST(GpuUtilTweenTest, ArrowsArePinnedByShapeAndSwingAlongTheirDirection) {
    struct Case {
        const char* what;
        int width, height;
        float angle;
        std::optional<platform::gpu::Point> pivot;
        platform::gpu::Point pin, end;
    };
    const float right = static_cast<float>(std::numbers::pi / 2);
    for (const Case& c : {
             Case{"upright, pointing up", 20, 40, 0, std::nullopt, {10, 40}, {200, 280}},
             Case{"wide, pointing right", 40, 20, 0, std::nullopt, {0, 10}, {220, 300}},
             Case{"upright turned right", 20, 40, right, std::nullopt, {10, 40}, {220, 300}},
             Case{"wide turned down", 40, 20, right, std::nullopt, {0, 10}, {200, 320}},
             Case{"given pivot", 20, 40, 0, platform::gpu::Point{5, 5}, {5, 5}, {200, 280}},
         }) {
        platform::tween::TweenEngine tweens;
        auto arrow = GpuUtil::showArrow(
            tweens, platform::gpu::Texture::fromColor(c.width, c.height, 0xFFFFFFFF), {200, 300},
            c.angle, 1.5f, 0.3, 20, c.pivot);
        EXPECT_FALSE(arrow->touchable()) << c.what;
        EXPECT_FLOAT_EQ(arrow->scaleX(), 1.5f) << c.what;
        EXPECT_FLOAT_EQ(arrow->rotation(), c.angle) << c.what;
        EXPECT_EQ((platform::gpu::Point{arrow->pivotX(), arrow->pivotY()}), c.pin) << c.what;
        tweens.step(0.3);
        EXPECT_NEAR(arrow->x(), c.end.x, 1e-3) << c.what;
        EXPECT_NEAR(arrow->y(), c.end.y, 1e-3) << c.what;
        tweens.step(0.3);
        EXPECT_NEAR(arrow->x(), 200, 1e-3) << c.what << ": back after another period";
        EXPECT_NEAR(arrow->y(), 300, 1e-3) << c.what;
    }
    platform::tween::TweenEngine tweens;
    GpuUtil::showArrow(tweens, platform::gpu::Texture::fromColor(20, 40, 0xFFFFFFFF), {0, 0}, 0, 1,
                       0.3, 0);
    EXPECT_EQ(tweens.activeCount(), 0u) << "an arrow without a distance stands still";
}

TEST(GpuUtilTouchTest, TouchActionsRunByPhaseAndRollOutWhenThePointerLeaves) {
    auto stage = platform::gpu::Stage::create(768, 768);
    auto button = platform::gpu::Quad::create(100, 100);
    stage->addChild(button);
    std::vector<std::string> seen;
    GpuUtil::addTouchAction(*button, {});
    EXPECT_FALSE(button->hasTouchListeners()) << "listeners added without actions";
    TouchActions actions;
    actions.onPress = [&seen] { seen.push_back("press"); };
    actions.onRelease = [&seen] { seen.push_back("release"); };
    actions.onRollOver = [&seen] { seen.push_back("over"); };
    actions.onRollOut = [&seen] { seen.push_back("out"); };
    GpuUtil::addTouchAction(*button, actions);
    GpuUtil::addTouchAction(*button, actions);
    stage->touch(platform::gpu::TouchPhase::Hover, {50, 50});
    stage->touch(platform::gpu::TouchPhase::Hover, {500, 500});
    stage->touch(platform::gpu::TouchPhase::Began, {50, 50});
    stage->touch(platform::gpu::TouchPhase::Ended, {50, 50});
    EXPECT_EQ(seen, (std::vector<std::string>{"over", "out", "press", "release"}))
        << "the earlier listeners were not cleared, or a phase ran the wrong action";
    EXPECT_TRUE(button->useHandCursor());
    GpuUtil::clearTouchActions(*button);
    EXPECT_FALSE(button->hasTouchListeners());
    EXPECT_FALSE(button->useHandCursor());
}

TEST(GpuUtilClipTest, PlayAndDisposeRemovesTheClipWhenItCompletes) {
    platform::gpu::AnimationClock clock;
    auto parent = platform::gpu::Container::create();
    std::vector<platform::gpu::Texture> frames(3,
                                               platform::gpu::Texture::fromColor(2, 2, 0xFF000000));
    auto clip = platform::gpu::MovieClip::create(frames, 10);
    clip->setLoop(false);
    clip->setCurrentFrame(2);
    parent->addChild(clip);
    int done = 0;
    GpuUtil::playAndDispose(clock, clip, [&done] { ++done; });
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_TRUE(clock.contains(*clip));
    for (int i = 0; i < 10 && done == 0; ++i)
        clock.advanceTime(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(clock.contains(*clip));
}

}  // namespace
}  // namespace frame::gpu
