/*
 * Follows the music and sound switches through three places: the model's flags, the cookie data in
 * memory and the saved store. A toggle event changes the flag and normally the cookie, and flush()
 * carries the cookie into the store. Calling buildCore() stands for a restart, as it makes a new
 * model on the same store.
 */
#include "SoundFixture.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/SoundRequest.h"

namespace frame::sound::testing {
namespace {

using frame::core::events::WorldEvent;

class SoundSwitchesTest : public SoundFixture {};

TEST_F(SoundSwitchesTest, FirstStartReadsBothOnAndWritesThemIntoTheStoreDataOnly) {
    EXPECT_TRUE(model().isMusicOn.get());
    EXPECT_TRUE(model().isSoundOn.get());
    EXPECT_EQ(model().cookie(), (nlohmann::json{{"music", true}, {"sound", true}}));
    EXPECT_TRUE(store->load(SoundModel::STORE_NAME).empty())
        << "loading the switches must not write the store to disk";
}

TEST_F(SoundSwitchesTest, StoredSwitchesAreReadAtStart) {
    // SetUp has already built a model from the empty store, so the saved values are seen only
    // after the rebuild below.
    store->save(SoundModel::STORE_NAME, {{"music", false}, {"sound", true}});
    buildCore();
    EXPECT_FALSE(model().isMusicOn.get());
    EXPECT_TRUE(model().isSoundOn.get());
}

TEST_F(SoundSwitchesTest, ToggleSavesIntoTheDataAndFlushWritesIt) {
    raise(WorldEvent::TOGGLE_MUSIC);
    raise(WorldEvent::TOGGLE_SOUND);
    EXPECT_FALSE(model().isMusicOn.get());
    EXPECT_FALSE(model().isSoundOn.get());
    EXPECT_EQ(model().cookie()["music"], false);
    EXPECT_TRUE(store->load(SoundModel::STORE_NAME).empty()) << "a toggle alone must not flush";
    model().flush();
    buildCore();
    EXPECT_FALSE(model().isMusicOn.get());
    EXPECT_FALSE(model().isSoundOn.get());
}

TEST_F(SoundSwitchesTest, TransientToggleFlipsTheSwitchButKeepsTheStoredChoice) {
    // The false in the event data keeps the toggle out of the cookie. The cookie still holds the
    // true from the first start, and that is what flush writes.
    raise(WorldEvent::TOGGLE_MUSIC, SoundToggle{false});
    EXPECT_FALSE(model().isMusicOn.get());
    model().flush();
    EXPECT_EQ(store->load(SoundModel::STORE_NAME)["music"], true);
}

TEST_F(SoundSwitchesTest, StoredValueOfTheWrongTypeLeavesTheSwitchOn) {
    // Neither value is a JSON boolean. They must not be converted, which could turn "off" or 3
    // into a choice the player did not make, and must not throw while the core is built.
    store->save(SoundModel::STORE_NAME, {{"music", "off"}, {"sound", 3}});
    buildCore();
    EXPECT_TRUE(model().isMusicOn.get());
    EXPECT_TRUE(model().isSoundOn.get());
}

TEST_F(SoundSwitchesTest, TogglesWorkWithoutAudioOutput) {
    // Without output the play requests are skipped, but the switch and the cookie must still
    // change.
    mixer.setOutput(false);
    loadPackages();
    raise(ExternalSoundEvent::PLAY_SOUND, std::string("cardclickop1"));
    enterSaloon("s1");
    raise(WorldEvent::TOGGLE_SOUND);
    EXPECT_TRUE(mixer.plays().empty());
    EXPECT_FALSE(model().isSoundOn.get());
    EXPECT_EQ(model().cookie()["sound"], false);
}

}  // namespace
}  // namespace frame::sound::testing
