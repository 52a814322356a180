#include <gtest/gtest.h>

#include "frame/display/ResizeUtils.h"
#include "platform/gpu/Quad.h"

namespace frame::display {
namespace {

struct ResizeCase {
    int nativeWidth, nativeHeight;
    int stageWidth, stageHeight;
    const char* aspect;
    const char* sizeName;
    int viewportWidth, viewportHeight;
};

class ResizeUtilsTest : public ::testing::TestWithParam<ResizeCase> {
protected:
    void TearDown() override { ResizeUtils::reset(); }
};

TEST_P(ResizeUtilsTest, LogicalStageKeepsTheShortSideAt768) {
    const ResizeCase& c = GetParam();
    ResizeUtils::apply(
        ResizeUtils::compute(c.nativeWidth, c.nativeHeight, c.nativeWidth, c.nativeHeight));
    EXPECT_EQ(ResizeUtils::STAGE_WIDTH, c.stageWidth);
    EXPECT_EQ(ResizeUtils::STAGE_HEIGHT, c.stageHeight);
    EXPECT_EQ(ResizeUtils::ASPECT, c.aspect);
    EXPECT_EQ(ResizeUtils::sizeName(), c.sizeName);
    EXPECT_EQ(ResizeUtils::isPortrait(), std::string(c.aspect) == ResizeUtils::PORTRAIT);
    auto metrics =
        ResizeUtils::compute(c.nativeWidth, c.nativeHeight, c.nativeWidth, c.nativeHeight);
    EXPECT_EQ(metrics.viewportWidth, c.viewportWidth);
    EXPECT_EQ(metrics.viewportHeight, c.viewportHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ResizeUtilsTest,
    ::testing::Values(ResizeCase{1920, 1080, 1365, 768, "landscape", "B", 1920, 1080},
                      ResizeCase{1024, 768, 1024, 768, "landscape", "B", 1024, 768},
                      ResizeCase{900, 900, 768, 768, "landscape", "M", 900, 900},
                      ResizeCase{1080, 1920, 768, 1365, "portrait", "B", 1080, 1920}));

TEST(ResizeUtilsStateTest, NothingIsKnownBeforeTheFirstResize) {
    ResizeUtils::reset();
    EXPECT_EQ(ResizeUtils::STAGE_WIDTH, 0);
    EXPECT_FALSE(ResizeUtils::ASPECT.has_value());
    EXPECT_FALSE(ResizeUtils::isPortrait());
}

TEST(ResizeUtilsStateTest, TheAspectComesFromTheStageAndTheSizesFromTheFullScreen) {
    // A landscape window on a portrait-sized screen record still gets 768 high.
    auto metrics = ResizeUtils::compute(1000, 600, 1080, 1920);
    EXPECT_EQ(metrics.aspect, "landscape");
    EXPECT_EQ(metrics.stageWidth, 1365);
    EXPECT_EQ(metrics.stageHeight, 768);
}

TEST(ResizeUtilsStateTest, ByCenterCentresOnlyTheAxesAskedFor) {
    ResizeUtils::apply(ResizeUtils::compute(1024, 768, 1024, 768));
    auto quad = platform::gpu::Quad::create(100, 50);
    quad->setPosition(7, 9);
    ResizeUtils::byCenter(quad.get(), true);
    EXPECT_EQ(quad->x(), 462);
    EXPECT_EQ(quad->y(), 9);
    ResizeUtils::byCenter(quad.get(), false, true);
    EXPECT_EQ(quad->y(), 359);
    ResizeUtils::byCenter(nullptr, true, true);
    ResizeUtils::reset();
}

}  // namespace
}  // namespace frame::display
