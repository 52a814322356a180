/*
 * Pins that the logger reports itself enabled and accepts mixed arguments or none, yet adds no
 * child to the stage it was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/utils/OnScreenLogger.h"
#include "platform/gpu/Container.h"

namespace {

using frame::utils::OnScreenLogger;

TEST(OnScreenLoggerTest, IsEnabledAndLeavesTheStageAsItWas) {
    EXPECT_TRUE(OnScreenLogger::enabled);
    auto stage = platform::gpu::Container::create("stage");
    OnScreenLogger::createDebugWindow(*stage);
    OnScreenLogger::log("device", std::string("Pixel 7"), 3, 1.5);
    OnScreenLogger::log();
    EXPECT_EQ(stage->numChildren(), 0u) << "no debug window is drawn";
}

}  // namespace
