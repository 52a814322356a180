/*
 * Draws trimmed, nine-sliced and frame-animated images and checks the resulting draw commands,
 * playback state and dirty flags, with no real drawing behind them. The drawing tests collect
 * commands into a vector and compare source and destination rectangles. The playback tests step
 * time by hand in seconds, on the clip itself or through an AnimationClock. Tests that look at a
 * stage's dirty flag render first, because a new stage starts dirty and the later check would
 * otherwise prove nothing.
 */
#include <gtest/gtest.h>

#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MovieClip.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/RenderTexture.h"
#include "platform/gpu/Stage.h"

using namespace platform::gpu;

TEST(ImageDrawing, ATrimmedAtlasTextureIsDrawnInsideItsFrame) {
    auto sheet = std::make_shared<TextureSource>(64, 64, std::vector<std::uint32_t>{});
    // The frame's origin is (-5, -6) relative to the trimmed region, so the 30 x 40 pixels land 5
    // right and 6 down inside a 40 x 50 image.
    Texture trimmed = Texture(sheet).subTexture({10, 20, 30, 40}, Rectangle{-5, -6, 40, 50});
    auto image = Image::create(trimmed);
    EXPECT_FLOAT_EQ(image->width(), 40) << "an image takes its frame's size";
    RenderState state;
    std::vector<DrawCommand> out;
    image->collect(state, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].dest, (Rectangle{5, 6, 30, 40}));
    EXPECT_EQ(out[0].source, (Rectangle{10, 20, 30, 40}));
}

TEST(NineSlice, CornersKeepTheirSizeAndTheCentreStretches) {
    // A 100 x 60 texture with insets 20 has a 60 x 20 centre at (20, 20).
    auto source = std::make_shared<TextureSource>(100, 60, std::vector<std::uint32_t>{});
    auto panel = NineSliceImage::create(Texture(source), {20, 20, 60, 20});
    // With 20-unit borders the centre gets 300 - 40 = 260 by 200 - 40 = 160, and the last corner
    // starts at (300 - 20, 200 - 20).
    panel->setSize(300, 200);
    EXPECT_FLOAT_EQ(panel->width(), 300);
    EXPECT_FLOAT_EQ(panel->scaleX(), 1) << "resizing is not scaling";
    std::vector<DrawCommand> out;
    panel->collect(RenderState{}, out);
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0].dest, (Rectangle{0, 0, 20, 20})) << "top-left corner";
    EXPECT_EQ(out[4].dest, (Rectangle{20, 20, 260, 160})) << "centre";
    EXPECT_EQ(out[4].source, (Rectangle{20, 20, 60, 20}));
    EXPECT_EQ(out[8].dest, (Rectangle{280, 180, 20, 20})) << "bottom-right corner";

    panel->setSize(20, 200);
    // Emptied so that out[0] is the corner of the new layout. The left and right borders want 40
    // units but only 20 exist, so each is halved to 10.
    out.clear();
    panel->collect(RenderState{}, out);
    EXPECT_FLOAT_EQ(out[0].dest.width, 10) << "borders shrink when wider than the image";
}

TEST(MovieClipPlayback, FramesAdvanceOnTheSteppedClockAndLoop) {
    std::vector<Texture> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(Texture::fromColor(2, 2, 0xFF000000u + static_cast<std::uint32_t>(i)));
    }
    auto clip = MovieClip::create(frames, 10);
    AnimationClock clock;
    clock.add(clip);
    // 0.25 s at 10 fps is 2.5 frames, which shows frame 2.
    clock.advanceTime(0.25);
    EXPECT_EQ(clip->currentFrame(), 2u);
    EXPECT_EQ(clip->texture(), frames[2]);
    int completions = 0;
    clip->setOnComplete([&] { ++completions; });
    // The playhead goes from 2.5 to 4.5 frames and passes the end of the four once, so a looping
    // clip reports completion on each wrap.
    clock.advanceTime(0.2);
    EXPECT_EQ(clip->currentFrame(), 0u) << "0.45 s at 10 fps wraps to frame 0";
    EXPECT_EQ(completions, 1);
}

TEST(MovieClipPlayback, ANonLoopingClipStopsOnItsLastFrameAndCompletesOnce) {
    auto clip = MovieClip::create({Texture::fromColor(1, 1, 1), Texture::fromColor(1, 1, 2)}, 4);
    clip->setLoop(false);
    int completions = 0;
    clip->setOnComplete([&] { ++completions; });
    // Two frames at 4 fps last 0.5 s, so this step already runs past the end; the second step
    // shows that a finished clip does not report again.
    clip->advanceTime(1.0);
    clip->advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 1u);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->isComplete());
    EXPECT_EQ(completions, 1);
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0u);
}

TEST(MovieClipPlayback, ARunningClipDirtiesTheStageAndADroppedClipLeavesTheClock) {
    auto stage = Stage::create(10, 10);
    NullRenderer renderer;
    auto clip = MovieClip::create({Texture::fromColor(1, 1, 1), Texture::fromColor(1, 1, 2)}, 1);
    stage->addChild(clip);
    AnimationClock clock;
    clock.add(clip);
    stage->render(renderer);
    clock.advanceTime(0.5);
    EXPECT_FALSE(stage->isDirty()) << "no new frame shown yet";
    clock.advanceTime(0.5);
    EXPECT_TRUE(stage->isDirty());
    // The stage and this test hold the owning references. Once both let go, the clock must not
    // keep the clip alive, and its entry is gone after the next step.
    clip->removeFromParent();
    clip.reset();
    clock.advanceTime(1);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(RenderTextureContent, DrawingIntoItDirtiesStagesThatShowIt) {
    auto stage = Stage::create(100, 100);
    NullRenderer renderer;
    auto target = RenderTexture::create(50, 50);
    stage->addChild(Image::create(target->texture()));
    stage->render(renderer);
    auto quad = Quad::create(10, 10, 0x00FF00);
    quad->setPosition(5, 5);
    target->draw(*quad);
    EXPECT_EQ(target->commandCount(), 1u);
    EXPECT_TRUE(stage->isDirty()) << "new content in a shown texture needs a frame";
    EXPECT_EQ(target->texture().source()->commands()[0].transform.tx, 5);
    // Cleans the stage again, so the last dirty check can only be answered by clear().
    stage->render(renderer);
    target->clear();
    EXPECT_EQ(target->commandCount(), 0u);
    EXPECT_TRUE(stage->isDirty());
}
