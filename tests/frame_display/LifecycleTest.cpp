#include "DisplayFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/runtime/RuntimeEvent.h"

namespace frame::display::testing {
namespace {

using frame::core::events::WorldEvent;
using platform::runtime::RuntimeEvent;

class LifecycleTest : public DisplayFixture {
protected:
    nlohmann::json storedSwitches() {
        sound().flush();
        return store->load(frame::sound::SoundModel::STORE_NAME);
    }
};

TEST_F(LifecycleTest, BackgroundMutesAndStopsRenderingForegroundRestores) {
    create();
    lifecycle.deactivate();
    EXPECT_FALSE(sound().isMusicOn.get());
    EXPECT_FALSE(sound().isSoundOn.get());
    EXPECT_FALSE(GpuSpace::space()->isRendering());
    lifecycle.activate();
    EXPECT_TRUE(sound().isMusicOn.get());
    EXPECT_TRUE(sound().isSoundOn.get());
    EXPECT_TRUE(GpuSpace::space()->isRendering());
}

TEST_F(LifecycleTest, TheBackgroundMuteNeverOverwritesThePlayersStoredChoice) {
    create();
    lifecycle.deactivate();
    EXPECT_EQ(storedSwitches(), (nlohmann::json{{"music", true}, {"sound", true}}))
        << "a flush while in the background stored the lifecycle's mute";
}

TEST_F(LifecycleTest, MusicThatWasOffStaysOffAfterActivation) {
    create();
    core->dispatchEvent(WorldEvent(WorldEvent::TOGGLE_MUSIC));
    lifecycle.deactivate();
    lifecycle.activate();
    EXPECT_FALSE(sound().isMusicOn.get());
    EXPECT_TRUE(sound().isSoundOn.get());
}

TEST_F(LifecycleTest, TwoDeactivationsInARowStillRestoreTheSwitches) {
    create();
    lifecycle.events().dispatchEvent(RuntimeEvent(RuntimeEvent::DEACTIVATE));
    lifecycle.events().dispatchEvent(RuntimeEvent(RuntimeEvent::DEACTIVATE));
    lifecycle.events().dispatchEvent(RuntimeEvent(RuntimeEvent::ACTIVATE));
    EXPECT_TRUE(sound().isMusicOn.get()) << "the second deactivation remembered the mute";
    EXPECT_TRUE(sound().isSoundOn.get());
}

TEST_F(LifecycleTest, TheAppExitsAfter600SecondsInTheBackgroundButNotBefore) {
    device.os = "Linux 3.4";
    create();
    lifecycle.deactivate();
    advance(599'000);
    lifecycle.activate();
    advance(10'000);
    EXPECT_EQ(exits, 0) << "returning after 599 s must keep the app running";
    lifecycle.deactivate();
    advance(600'000);
    EXPECT_EQ(exits, 1);
}

TEST_F(LifecycleTest, OnIOSTheAppNeverExitsByItself) {
    device.os = "iPhone OS 9.3";
    create();
    lifecycle.deactivate();
    advance(700'000);
    EXPECT_EQ(exits, 0);
}

TEST_F(LifecycleTest, ExitingFromTheBackgroundRestoresTheSwitchesAndDisposes) {
    create();
    lifecycle.deactivate();
    lifecycle.exit();
    EXPECT_TRUE(sound().isMusicOn.get());
    EXPECT_TRUE(sound().isSoundOn.get());
    EXPECT_FALSE(GpuSpace::space()->isRendering());
    EXPECT_EQ(disposals, 1);
}

TEST_F(LifecycleTest, ExitingWhileActiveLeavesTheSwitchesAlone) {
    create();
    lifecycle.deactivate();
    lifecycle.activate();
    lifecycle.exit();
    EXPECT_TRUE(sound().isMusicOn.get()) << "an exit in the foreground toggled music off";
    EXPECT_TRUE(sound().isSoundOn.get());
}

}  // namespace
}  // namespace frame::display::testing
