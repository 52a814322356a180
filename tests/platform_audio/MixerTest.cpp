/*
 * Checks WAV parsing, the recording mixer and the SDL mixer with one small sound built in memory.
 * The SDL tests choose the audio driver through an environment variable before the mixer opens its
 * device, and skip themselves where the dummy driver cannot be had. Device state and loaded
 * libraries belong to the whole process, so some tests first check what earlier ones left behind.
 * Completion callbacks are counted, to tell a sound that ended from one that was stopped.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/audio/MixerLibrary.h"
#include "platform/audio/NullMixer.h"
#include "platform/audio/SdlMixer.h"
#include "platform/audio/WavInfo.h"

namespace platform::audio {
namespace {

// 100 ms of 16-bit mono silence at 8 kHz.
std::string silentWav() {
    std::string out = "RIFF";
    // Writes the low byte first, as RIFF requires, whatever the byte order of the host: 8000 is
    // 0x1F40 and goes out as 40 1F 00 00.
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 8 + 16 for the fmt chunk
    // and 8 for the data header make 36, then come 1600 bytes of samples.
    put32(36 + 1600);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    // Bytes per second: 8000 samples of 2 bytes. The 1600 data bytes therefore last 1600 / 16000
    // s, the 100 ms the tests expect. Change one of these numbers and the others must follow.
    put32(16000);
    put16(2);
    put16(16);
    out += "data";
    put32(1600);
    out.append(1600, '\0');
    return out;
}

TEST(WavInfoTest, ReadsTheLengthOfAPcmFile) {
    auto info = WavInfo::parse(silentWav());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->sampleRate, 8000);
    EXPECT_DOUBLE_EQ(info->lengthMs(), 100.0);
}

TEST(NullMixerTest, RecordsEveryPlayWithItsVolumeAndEndsOnFinish) {
    NullMixer mixer;
    auto sound = mixer.loadBytes(silentWav(), "click");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(mixer.loadBytes("junk", "bad"), nullptr);
    auto channel = mixer.play(sound, 25, 2, 0.5);
    ASSERT_NE(channel, nullptr);
    int completions = 0;
    channel->onComplete([&completions] { ++completions; });
    channel->setVolume(0);
    ASSERT_EQ(mixer.playsOf("click").size(), 1u);
    const auto& play = *mixer.playsOf("click")[0];
    EXPECT_EQ(play.startMs, 25);
    EXPECT_EQ(play.loops, 2);
    // Still the volume given to play(), although setVolume(0) ran before this. Later changes are
    // kept in the channel's own list, checked on the next line.
    EXPECT_EQ(play.volume, 0.5);
    EXPECT_EQ(play.channel->volumeChanges(), std::vector<double>{0.0});
    play.channel->finish();
    // Finishing twice must still run the callback once.
    play.channel->finish();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(channel->playing());
}

TEST(NullMixerTest, AStoppedChannelNeverCompletes) {
    NullMixer mixer;
    auto channel = mixer.play(mixer.loadBytes(silentWav(), "x"), 0, 0, 1);
    int completions = 0;
    channel->onComplete([&completions] { ++completions; });
    channel->stop();
    // finish() is reached through the concrete type. Calling it after stop() shows that a late end
    // of the sound does not revive the callback.
    std::static_pointer_cast<NullChannel>(channel)->finish();
    EXPECT_EQ(completions, 0);
}

// The real mixer on SDL's dummy audio driver: no device, no sound, no wait.
class SdlMixerTest : public ::testing::Test {
protected:
    // Must run before a mixer opens its device, since SDL reads the variable when audio starts.
    // The last argument overwrites an existing value, such as the bogus driver name another test
    // in this process sets.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlMixerTest, DecodesPlaysAndStopsOnTheDummyDevice) {
    SdlMixer mixer;
    if (!mixer.hasOutput()) {
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    EXPECT_EQ(mixer.loadBytes("not a wav", "bad"), nullptr);
    auto sound = mixer.loadBytes(silentWav(), "click");
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(sound->lengthMs(), 100.0, 1.0);
    // Looping keeps the 100 ms sound from ending by itself before the checks on playing() and
    // volume() have run.
    auto channel = mixer.play(sound, 0, Mixer::LOOP_FOREVER, 0.25);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->volume(), 0.25);
    channel->setVolume(0.75);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.75);
    int completions = 0;
    channel->onComplete([&completions] { ++completions; });
    channel->stop();
    // Polled before the count is checked, so that a completion held back until the poll would show
    // up too.
    mixer.poll();
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(completions, 0) << "a stopped channel reported completion";
    // The sound is about 100 ms long, so a start at 5000 ms lies beyond it and gives no channel.
    EXPECT_EQ(mixer.play(sound, 5000, 0, 1), nullptr) << "a start past the end played";
}

// Finding a device can take long; the app chooses when (after its first
// frame), and any call that needs the device opens it first.
TEST_F(SdlMixerTest, TheDeviceIsOpenedOnOpenOrFirstUseNotWhenTheMixerIsMade) {
    // SDL_WasInit returns the mask of running subsystems, so 0 means audio is down. This also
    // requires that mixers from earlier tests have released it.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        SdlMixer mixer;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "making the mixer opened the device";
        mixer.open();
        if (!mixer.hasOutput()) {
            GTEST_SKIP() << "SDL has no dummy audio driver here";
        }
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the mixer left the audio subsystem up";
    // A second mixer that is not opened explicitly: loading a sound must open the device by
    // itself. Without a dummy driver the skip above has already left the test.
    SdlMixer firstUse;
    EXPECT_NE(firstUse.loadBytes(silentWav(), "click"), nullptr)
        << "a sound loaded before open() found no device";
}

// Without a device there is nothing to play on, and the mixer library and
// the codec libraries it brings stay unloaded.
TEST(SdlMixerWithoutDevice, LoadsNoMixerLibrary) {
    // RTLD_NOLOAD asks whether the library is already in the process without loading it, so the
    // check cannot cause what it tests for. If it is there already, the later check would prove
    // nothing.
    if (dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr) {
        GTEST_SKIP() << "an earlier test in this process loaded the mixer library";
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixer mixer;
    mixer.open();
    EXPECT_FALSE(mixer.hasOutput());
    EXPECT_EQ(mixer.loadBytes(silentWav(), "click"), nullptr);
    EXPECT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "the mixer library was loaded without a device";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlMixerTest, AChannelWhoseHandleIsDroppedPlaysOn) {
    SdlMixer mixer;
    if (!mixer.hasOutput()) {
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    auto sound = mixer.loadBytes(silentWav(), "music");
    ASSERT_NE(sound, nullptr);
    auto first = mixer.play(sound, 0, Mixer::LOOP_FOREVER, 1);
    auto second = mixer.play(sound, 20, Mixer::LOOP_FOREVER, 1);
    ASSERT_NE(second, nullptr);
    first.reset();
    second.reset();
    mixer.poll();
    std::string error;
    const MixerLibrary* mix = MixerLibrary::load(error);
    ASSERT_NE(mix, nullptr) << error;
    // A channel number of -1 makes SDL_mixer count all playing channels. Both sounds loop, so
    // neither could have run out before the count.
    EXPECT_EQ(mix->playing(-1), 2) << "dropping a channel's handle cut its sound off";
}

}  // namespace
}  // namespace platform::audio
