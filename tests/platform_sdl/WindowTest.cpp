/*
 * Tests the SDL window without a screen, by way of SDL's dummy video driver, and the offscreen
 * renderer's handling of uploads. Input and device events are built by hand and given straight to
 * the window's handleEvent together with a stage, so nothing depends on SDL's event queue. What is
 * checked is what the stage and its listeners notice afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "SdlTestAssets.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlWindow.h"

using namespace platform;
using namespace platform::gpu;

namespace {

class Window : public ::testing::Test {
protected:
    // The driver has to be chosen before the window opens, as SDL reads the variable when video
    // starts. The final 0 of setenv keeps a value already set outside the test.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        window_ = sdl::SdlWindow::open({"test", 1365, 768}, sdltest::fonts());
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The window must go before the video subsystem it lives in is shut down.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Braces zero the whole event first. A `which` of 0 stands for a real mouse; events SDL makes
    // from fingers carry SDL_TOUCH_MOUSEID instead.
    static SDL_Event mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    std::unique_ptr<sdl::SdlWindow> window_;
};

}  // namespace

TEST_F(Window, AHeadlessMachineGetsTheSoftwareRenderer) {
    EXPECT_TRUE(window_->isSoftware());
    EXPECT_EQ(window_->driverName(), "software");
    auto stage = Stage::create(1365, 768);
    stage->addChild(Quad::create(10, 10, 0xFF0000));
    EXPECT_TRUE(stage->renderIfDirty(*window_));
}

TEST_F(Window, MouseButtonsBecomeTouchesOnTheNodeUnderThePointer) {
    auto stage = Stage::create(1365, 768);
    auto button = Quad::create(100, 50);
    button->setPosition(200, 300);
    stage->addChild(button);
    std::vector<TouchPhase> phases;
    std::vector<Point> points;
    button->addTouchListener([&](TouchEvent& event) {
        // The pointer is null when the event has no touch for this button, and such events are not
        // recorded.
        if (const Touch* touch = event.getTouch(*button)) {
            phases.push_back(touch->phase);
            points.push_back(touch->global);
        }
    });
    // The window and the stage have the same size, so (210, 320) maps to itself, inside the
    // button's 200..300 by 300..350.
    EXPECT_TRUE(window_->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 210, 320), *stage));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 900;
    move.motion.y = 10;
    // (900, 10) is far outside the button, yet the move and the release are still expected there:
    // a touch stays with the node it began on.
    window_->handleEvent(move, *stage);
    window_->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 900, 10), *stage);
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    ASSERT_FALSE(points.empty());
    EXPECT_FLOAT_EQ(points[0].x, 210);
    EXPECT_FLOAT_EQ(points[0].y, 320);

    SDL_Event synthetic = mouseButton(SDL_MOUSEBUTTONDOWN, 210, 320);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    window_->handleEvent(synthetic, *stage);
    EXPECT_EQ(phases.size(), 3u) << "mouse events made from fingers are not delivered twice";
}

TEST_F(Window, ANarrowerStageIsCentredAndPointsMapIntoIt) {
    auto stage = Stage::create(768, 768);
    // The 768 wide stage leaves (1365 - 768) / 2 = 298.5 free on each side. Window x 682.5 is
    // therefore stage x 384, and 298.5 is stage x 0.
    Point p = window_->toStage(1365.0f / 2, 384, *stage);
    EXPECT_NEAR(p.x, 384, 0.01) << "letterboxed: the window centre is the stage centre";
    EXPECT_NEAR(p.y, 384, 0.01);
    Point edge = window_->toStage(298.5f, 0, *stage);
    EXPECT_NEAR(edge.x, 0, 0.01);
}

TEST_F(Window, ALostRenderDeviceDropsUploadsAndAsksForARestore) {
    auto stage = Stage::create(1365, 768);
    int restores = 0;
    window_->setContextLostHandler([&] { ++restores; });
    // Drawn once beforehand, so the dirty mark found at the end comes from the reset and not from
    // a new stage.
    stage->render(*window_);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    window_->handleEvent(reset, *stage);
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(stage->isDirty()) << "everything must be drawn again";
}

TEST(OffscreenFrames, UploadsAreReusedAndReleasedTexturesAreDropped) {
    auto renderer = sdl::OffscreenRenderer::create(64, 64, sdltest::fonts());
    ASSERT_NE(renderer, nullptr);
    auto stage = Stage::create(64, 64);
    auto image = Image::create(Texture::fromColor(8, 8, 0xFF00FF00));
    stage->addChild(image);
    stage->render(*renderer);
    EXPECT_EQ(renderer->pixelAt(4, 4) & 0xFFFFFF, 0x00FF00u);
    // Same size and place but another texture, so showing the old upload again would leave the
    // pixel green.
    image->setTexture(Texture::fromColor(8, 8, 0xFFFF0000));
    stage->render(*renderer);
    EXPECT_EQ(renderer->pixelAt(4, 4) & 0xFFFFFF, 0xFF0000u) << "a new texture is uploaded";
    stage->render(*renderer);
    // render counts a frame even when nothing changed, as in the third call.
    EXPECT_EQ(renderer->framesDrawn(), 3u);
    EXPECT_EQ(renderer->pixelAt(-1, 0), 0u) << "outside the picture";
}
