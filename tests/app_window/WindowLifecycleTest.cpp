/*
 * Feeds hand-built SDL window events through app::WindowLifecycle::apply and checks their effect
 * on a real Lifecycle and Stage, without opening a window. The fixture listens for activation and
 * deactivation and logs their types in heard, so a test can check the resulting state as well as
 * the announcements made on the way. Focus changes must stay silent, minimising or hiding must
 * deactivate, and a return must reactivate and ask for a redraw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowLifecycle.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/RuntimeEvent.h"

namespace {

using platform::runtime::RuntimeEvent;

SDL_WindowEvent windowEvent(Uint8 kind, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_WindowEvent event{};
    event.type = SDL_WINDOWEVENT;
    event.event = kind;
    event.data1 = data1;
    event.data2 = data2;
    return event;
}

class WindowLifecycleTest : public ::testing::Test {
protected:
    WindowLifecycleTest() {
        for (const char* type : {RuntimeEvent::ACTIVATE, RuntimeEvent::DEACTIVATE}) {
            listeners.push_back(lifecycle.events().listen(
                type, [this](platform::mvc::Event& event) { heard.push_back(event.type()); }));
        }
    }
    void apply(Uint8 kind, Sint32 data1 = 0, Sint32 data2 = 0) {
        app::WindowLifecycle::apply(windowEvent(kind, data1, data2), lifecycle, *stage);
    }

    platform::runtime::Lifecycle lifecycle;
    std::shared_ptr<platform::gpu::Stage> stage = platform::gpu::Stage::create(1365, 768);
    // Declared after lifecycle, so the subscriptions are destroyed before the object whose events
    // they listen to.
    std::vector<platform::bind::Subscription> listeners;
    std::vector<std::string> heard;
};

// A player who types in another window while the table shows is still playing.
TEST_F(WindowLifecycleTest, LosingTheFocusKeepsTheAppActive) {
    apply(SDL_WINDOWEVENT_FOCUS_LOST);
    apply(SDL_WINDOWEVENT_LEAVE);
    EXPECT_TRUE(lifecycle.isActive());
    EXPECT_TRUE(heard.empty());
    apply(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(heard.empty());
}

TEST_F(WindowLifecycleTest, AMinimisedOrHiddenWindowIsTheBackground) {
    struct Case {
        Uint8 away;
        Uint8 back;
    };
    // The third pair covers a window that goes from minimised straight to maximised, with no
    // restore in between. Each case ends active, which is the state the next one starts from.
    for (const Case& c : {Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                          Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                          Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}}) {
        heard.clear();
        apply(c.away);
        EXPECT_FALSE(lifecycle.isActive()) << int(c.away);
        // Rendering once clears the dirty flag, so a dirty stage further down can only come from
        // the event that brings the window back.
        platform::gpu::NullRenderer renderer;
        stage->render(renderer);
        ASSERT_FALSE(stage->isDirty());
        apply(c.back);
        EXPECT_TRUE(lifecycle.isActive()) << int(c.back);
        EXPECT_TRUE(stage->isDirty()) << "nothing asks for the window to be drawn again";
        EXPECT_EQ(heard,
                  (std::vector<std::string>{RuntimeEvent::DEACTIVATE, RuntimeEvent::ACTIVATE}));
    }
}

TEST_F(WindowLifecycleTest, ANewSizeReachesTheLifecycle) {
    apply(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 700);
    EXPECT_EQ(lifecycle.stageSize(), (platform::runtime::StageSize{1000, 700}));
}

}  // namespace
