/*
 * Drives short sound effects through the core and checks them against the plays recorded by the
 * null mixer and the model's lists. Requests to play name an effect by its identifier, as a bare
 * string or a SoundRequest; pause, resume and stop name it by its sound object. An effect is in
 * activeSounds while it sounds, and a paused one waits in pausedSounds for its resume. Entries in
 * mixer.plays() keep their index, so channelOf(0) is still the first effect after later ones have
 * started.
 */
#include "SoundFixture.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/SoundEvent.h"
#include "frame/sound/SoundRequest.h"
#include "frame/sound/Sounds.h"

namespace frame::sound::testing {
namespace {

using frame::core::events::WorldEvent;
using platform::audio::NullChannel;

class SoundEffectsTest : public SoundFixture {
protected:
    // Sends the full request, in which repeats and duplicates can be chosen. SoundRequest takes
    // loops before duplicates, the reverse of the parameters here.
    void play(const std::string& identifier, bool duplicates = true, int loops = 0) {
        ExternalSoundEvent event(ExternalSoundEvent::PLAY_SOUND,
                                 SoundRequest{identifier, loops, duplicates});
        raiseEvent(event);
    }
    std::shared_ptr<NullChannel> channelOf(size_t play) { return mixer.plays().at(play).channel; }
};

TEST_F(SoundEffectsTest, PlaysAnEffectOfALoadedPackageOnceAtFullVolume) {
    loadPackages();
    raise(ExternalSoundEvent::PLAY_SOUND, std::string(Sounds::CARD_CLICK));
    ASSERT_EQ(mixer.plays().size(), 1u);
    EXPECT_EQ(mixer.plays()[0].name, "cardclickop1");
    EXPECT_EQ(mixer.plays()[0].loops, 0);
    EXPECT_EQ(mixer.plays()[0].volume, 1.0);
    EXPECT_EQ(mixer.plays()[0].startMs, 0.0);
    EXPECT_EQ(model().activeSounds.size(), 1u);
}

TEST_F(SoundEffectsTest, UnresolvableRequestsAreSkippedSilently) {
    // A request that comes too early is dropped, not queued: the last check, made after loading,
    // still finds no play.
    raise(ExternalSoundEvent::PLAY_SOUND, std::string(Sounds::CARD_CLICK));
    EXPECT_TRUE(mixer.plays().empty()) << "played before its package arrived";
    loadPackages();
    raise(ExternalSoundEvent::PLAY_SOUND, std::string("noSuchSound"));
    raise(ExternalSoundEvent::PLAY_SOUND, std::string("../../etc/passwd"));
    // Data that is neither a string nor a SoundRequest; an unguarded any_cast to either would
    // throw out of the dispatch.
    raise(ExternalSoundEvent::PLAY_SOUND, 42);
    EXPECT_TRUE(mixer.plays().empty());
}

TEST_F(SoundEffectsTest, EachIdentifierIsDecodedOncePerRun) {
    loadPackages();
    for (int i = 0; i < 3; ++i) {
        play(Sounds::UNDO_CLICK);
    }
    EXPECT_EQ(mixer.plays().size(), 3u);
    // The loaded packages hold five sounds, yet the count is 1: loading a package decodes nothing,
    // and the first play keeps its decoded sound for the next two.
    EXPECT_EQ(mixer.loadCount(), 1);
}

TEST_F(SoundEffectsTest, DuplicateSoundsFalseSkipsWhileTheSameEffectPlays) {
    loadPackages();
    play(Sounds::CARD_CLICK, true);
    play(Sounds::CARD_CLICK, true);
    EXPECT_EQ(mixer.plays().size(), 2u) << "duplicates allowed: both play";
    play(Sounds::CARD_CLICK, false);
    EXPECT_EQ(mixer.plays().size(), 2u) << "no duplicate while one still plays";
    // Ends the channel as if the effect had run out. This has to take it off activeSounds, or the
    // request below would be refused as a duplicate.
    channelOf(0)->finish();
    channelOf(1)->finish();
    EXPECT_TRUE(model().activeSounds.empty()) << "finished effects stay tracked";
    play(Sounds::CARD_CLICK, false);
    EXPECT_EQ(mixer.plays().size(), 3u);
}

TEST_F(SoundEffectsTest, SoundOffSilencesPlayingEffectsAtOnceAndNewOnesStartMuted) {
    loadPackages();
    play(Sounds::GENERAL_CLICK);
    raise(WorldEvent::TOGGLE_SOUND);
    // Checked without stepping the tweens: effects change volume at once, unlike music, which
    // fades.
    EXPECT_EQ(channelOf(0)->volume(), 0.0);
    EXPECT_TRUE(channelOf(0)->playing()) << "switching off must not stop an effect";
    play(Sounds::CARD_CLICK);
    EXPECT_EQ(mixer.plays().back().volume, 0.0);
    raise(WorldEvent::TOGGLE_SOUND);
    EXPECT_EQ(channelOf(0)->volume(), 1.0);
    // This effect began muted while the sound was off, so the switch must reach it as well as the
    // one it silenced.
    EXPECT_EQ(channelOf(1)->volume(), 1.0);
}

TEST_F(SoundEffectsTest, AnEffectWithoutAChannelIsNotTracked) {
    loadPackages();
    mixer.setChannelsAvailable(false);
    play(Sounds::CARD_CLICK);
    // Without a channel nothing would ever report the effect as finished, so a tracked entry would
    // stay for good.
    EXPECT_TRUE(model().activeSounds.empty());
}

TEST_F(SoundEffectsTest, PauseKeepsThePositionAndResumePlaysFromIt) {
    loadPackages();
    play(Sounds::UNDO_CLICK);
    auto sound = mixer.plays()[0].channel->sound();
    channelOf(0)->setPositionMs(40);
    SoundEvent pause(SoundEvent::PAUSE_SOUND, SoundPlay{sound});
    raiseEvent(pause);
    EXPECT_FALSE(channelOf(0)->playing());
    EXPECT_TRUE(model().activeSounds.empty());
    // Resuming starts a new play at the saved position, and its loop count comes from this event
    // (2), not from the first play (0).
    SoundEvent resume(SoundEvent::RESUME_SOUND, SoundPlay{sound, 2});
    raiseEvent(resume);
    ASSERT_EQ(mixer.plays().size(), 2u);
    EXPECT_EQ(mixer.plays()[1].startMs, 40.0);
    EXPECT_EQ(mixer.plays()[1].loops, 2);
    EXPECT_TRUE(model().pausedSounds.empty());
    // The first resume used up the paused entry, so the same event finds nothing to start.
    raiseEvent(resume);
    EXPECT_EQ(mixer.plays().size(), 2u) << "resumed twice from one pause";
}

TEST_F(SoundEffectsTest, StopSoundStopsEveryChannelOfThatSound) {
    loadPackages();
    play(Sounds::CARD_CLICK);
    play(Sounds::UNDO_CLICK);
    // The sound object selects the channels to stop; the undo effect has another sound and plays
    // on.
    SoundEvent stop(SoundEvent::STOP_SOUND, SoundPlay{channelOf(0)->sound()});
    raiseEvent(stop);
    EXPECT_FALSE(channelOf(0)->playing());
    EXPECT_TRUE(channelOf(1)->playing());
    EXPECT_EQ(model().activeSounds.size(), 1u);
}

TEST_F(SoundEffectsTest, NoAudioOutputPlaysNothing) {
    mixer.setOutput(false);
    loadPackages();
    play(Sounds::CARD_CLICK);
    EXPECT_TRUE(mixer.plays().empty());
    EXPECT_TRUE(model().activeSounds.empty());
}

}  // namespace
}  // namespace frame::sound::testing
