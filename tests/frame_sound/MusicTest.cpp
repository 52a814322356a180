/*
 * Drives the saloon music through the core: a test sets the current saloon, raises an event and
 * reads what the null mixer recorded. A play stays in mixer.plays() after its channel stops, so
 * the size counts starts, not channels still sounding. Toggling the music moves the volume through
 * tweens and shows only as frames() steps them, while a change of saloon or STOP_MUSIC takes hold
 * within the event itself.
 */
#include "SoundFixture.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/SoundEvent.h"
#include "platform/audio/Mixer.h"

namespace frame::sound::testing {
namespace {

using frame::core::events::WorldEvent;

class MusicTest : public SoundFixture {
protected:
    // The cast reaches the volume and playing state of the null channel. It gives null when the
    // model has no music channel, so call it after music has started.
    std::shared_ptr<platform::audio::NullChannel> musicChannel() {
        return std::dynamic_pointer_cast<platform::audio::NullChannel>(model().musicChannel);
    }
};

TEST_F(MusicTest, CurrentSaloonMusicLoopsForEverAtTheMusicVolume) {
    loadPackages();
    enterSaloon("s1");
    ASSERT_EQ(mixer.plays().size(), 1u);
    EXPECT_EQ(mixer.plays()[0].name, "s1_n");
    EXPECT_EQ(mixer.plays()[0].loops, platform::audio::Mixer::LOOP_FOREVER);
    EXPECT_EQ(mixer.plays()[0].volume, 1.0);
    EXPECT_EQ(model().activeMusic.get(), mixer.plays()[0].channel->sound());
}

TEST_F(MusicTest, NoCurrentSaloonAsksForNoMusic) {
    loadPackages();
    raise(WorldEvent::PLAY_MUSIC);
    EXPECT_TRUE(mixer.plays().empty());
}

TEST_F(MusicTest, TheSaloonThatPlaysIsIgnoredAndAnotherReplacesItAtOnce) {
    loadPackages();
    enterSaloon("s1");
    enterSaloon("s1");
    EXPECT_EQ(mixer.plays().size(), 1u) << "the same saloon's music restarted";
    enterSaloon("s2");
    ASSERT_EQ(mixer.plays().size(), 2u);
    EXPECT_FALSE(mixer.plays()[0].channel->playing());
    EXPECT_EQ(mixer.plays()[1].name, "s2_n");
}

TEST_F(MusicTest, MusicOffStartsMutedAndTheToggleFadesItInOverHalfASecond) {
    loadPackages();
    raise(WorldEvent::TOGGLE_MUSIC);
    enterSaloon("s1");
    // Music that is switched off still starts, at volume 0, so the later toggle has a running
    // channel to fade in.
    EXPECT_EQ(mixer.plays()[0].volume, 0.0);
    raise(WorldEvent::TOGGLE_MUSIC);
    frames(0.25);
    EXPECT_GT(musicChannel()->volume(), 0.0);
    EXPECT_LT(musicChannel()->volume(), 1.0);
    // 0.25 s is 15 frames and 0.3 s another 18, together 0.55 s, just past the half-second fade.
    frames(0.3);
    EXPECT_DOUBLE_EQ(musicChannel()->volume(), model().musicVolume.get());
    EXPECT_TRUE(musicChannel()->playing());
}

TEST_F(MusicTest, SwitchingOffFadesToSilenceAndKeepsPlaying) {
    loadPackages();
    enterSaloon("s1");
    raise(WorldEvent::TOGGLE_MUSIC);
    frames(0.6);
    EXPECT_EQ(musicChannel()->volume(), 0.0);
    EXPECT_TRUE(musicChannel()->playing());
}

TEST_F(MusicTest, ASecondToggleWithinTheFadeStartsFromTheVolumeReached) {
    loadPackages();
    enterSaloon("s1");
    raise(WorldEvent::TOGGLE_MUSIC);
    frames(0.25);
    const double reached = musicChannel()->volume();
    ASSERT_GT(reached, 0.0);
    ASSERT_LT(reached, 1.0);
    raise(WorldEvent::TOGGLE_MUSIC);
    // One frame is enough to tell the cases apart: a fade in that began again at 0 would now lie
    // far below the volume reached. The small margin allows for rounding.
    tweens.step(1.0 / 60);
    EXPECT_GE(musicChannel()->volume(), reached - 1e-9)
        << "the second fade jumped back instead of going on from " << reached;
    frames(0.6);
    EXPECT_DOUBLE_EQ(musicChannel()->volume(), 1.0);
}

TEST_F(MusicTest, ASaloonWithoutItsPackageStopsTheMusicAndTheMusicComesBackLater) {
    loadPackages();
    enterSaloon("s1");
    // The fixture writes no package for s3, so this request finds no music.
    enterSaloon("s3");
    EXPECT_FALSE(mixer.plays()[0].channel->playing()) << "music of s1 kept playing";
    EXPECT_EQ(mixer.plays().size(), 1u);

    // The failed request must also forget that s1 was playing; otherwise this visit would be
    // ignored as a repeat.
    enterSaloon("s1");
    ASSERT_EQ(mixer.plays().size(), 2u)
        << "back in s1 after a failed request, its music must start again";
    EXPECT_EQ(mixer.plays()[1].name, "s1_n");
}

TEST_F(MusicTest, TheSaloonWhosePackageArrivesLateGetsItsMusicOnTheNextRequest) {
    writePackage("s5", {"s5_n"});
    raise(WorldEvent::LOAD_SOUNDS);
    // Two polls leave s5 unfinished and a third completes it. The number depends on the packages
    // the fixture writes, and the ASSERT below catches a shift.
    loader->poll();
    loader->poll();
    ASSERT_FALSE(library->hasPackage("s5")) << "the fixture expected s5 to be still loading";
    enterSaloon("s1");
    enterSaloon("s5");
    EXPECT_FALSE(mixer.plays()[0].channel->playing());
    loader->poll();
    ASSERT_TRUE(library->hasPackage("s5"));
    // The earlier, unanswered request for s5 must not make this one look like a repeat.
    enterSaloon("s5");
    EXPECT_EQ(mixer.plays().back().name, "s5_n");
}

TEST_F(MusicTest, StopMusicStopsTheChannelAndTheSaloonCanStartAgain) {
    loadPackages();
    enterSaloon("s1");
    raise(SoundEvent::STOP_MUSIC);
    EXPECT_FALSE(mixer.plays()[0].channel->playing());
    enterSaloon("s1");
    EXPECT_EQ(mixer.plays().size(), 2u);
}

}  // namespace
}  // namespace frame::sound::testing
