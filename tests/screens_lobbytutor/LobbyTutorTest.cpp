// The lobby's first-run hints: the tournament hint on the first lobby, the
// bonus hint on the next, the lobby's buttons put back afterwards, and an
// overlay that outlives its lobby holding nothing of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/gpu/TextField.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "platform_sdl/SdlTestAssets.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "screens/lobby/GpuCarouselView.h"
#include "screens/lobby/GpuSalonView.h"
#include "support/LobbyFixture.h"
#include "ui/controls/GpuButton.h"

namespace lobbytest {
namespace {

using screens::game::tutorial::GpuTutorGame;
using screens::lobby::GpuSalonView;
using screens::lobby::SaloonsView;

// Follows the first-run overlay through consecutive lobbies, checking that the hinted button is
// lifted above the dark layer and later returned to its place. firstRun() has to come before
// openLobby(), and the hint needs 0.8 s of simulated time to show. Which hint appears depends on
// state that outlasts a lobby, so the order of the lobbies within a test matters. Two pictures are
// also rendered to disk along the way.
class LobbyTutorTest : public LobbyFixture {
protected:
    void SetUp() override {
        // Comes first because the assets and the dictionary filled in below belong to the base
        // fixture.
        LobbyFixture::SetUp();
        for (const char* name :
             {"UniverseBg0000", "MascotH30000", "MascotD10000", "MascotD40000"}) {
            assets->addTexture(name, platform::gpu::Texture::fromColor(150, 150, 0xFF1E6EC8));
        }
        assets->addTexture("TutorPlayButton0000",
                           platform::gpu::Texture::fromColor(190, 90, 0x80FFD21E));
        dictionary["tutorial_tournament"] = "Play a Tourney game to earn Coins and Experience.";
        dictionary["tutorial_bonus"] = "Play the Bonus game to earn extra Coins and a Ticket.";
    }
    void firstRun() {
        auto params = std::make_shared<frame::vos::LaunchParams>();
        // The flag goes into a fresh parameter object that replaces the one in the model, so any
        // other launch setting falls back to its default.
        params->firstRun = true;
        gameModel().launchParams = params;
    }
    GpuSalonView& salon() { return *lobbyView().gpuView(); }
    // Null when the lobby has no overlay, and also when it has one of another type. The pointer
    // does not own the overlay, so fetch it again for each new lobby.
    GpuTutorGame* tutor() { return dynamic_cast<GpuTutorGame*>(salon().tutor()); }
    // Whether the node lies in the overlay above its dark layer.
    static bool lifted(GpuTutorGame& overlay, const platform::gpu::Node& node) {
        // Climbs to the ancestor that is a direct child of the overlay, since only siblings can be
        // compared by index. For a node outside the overlay the climb ends at a root without a
        // parent, and the first condition is false before any index is asked for. A higher index
        // is drawn later, so it lies above the dark layer.
        const platform::gpu::Node* top = &node;
        while (top->parent() != nullptr && top->parent() != &overlay) {
            top = top->parent();
        }
        return top->parent() == &overlay &&
               overlay.getChildIndex(*top) > overlay.getChildIndex(*overlay.background());
    }
    void save(const std::string& name) {
        auto fonts = sdltest::fonts();
        // Real font metrics replace the measurer only for the picture. The layout has to run again
        // afterwards, or the texts would keep positions computed from the old measurements; the
        // last line takes the measurer out again.
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
        salon().redraw();
        auto renderer = platform::sdl::OffscreenRenderer::create(1365, 768, fonts);
        ASSERT_NE(renderer, nullptr);
        gpuRoot->render(*renderer);
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        // Succeeds quietly when the directory already exists, so repeated runs overwrite the same
        // pictures.
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer->savePng(dir / name));
        platform::gpu::TextMeasurer::install(nullptr);
    }
};

TEST_F(LobbyTutorTest, AFirstRunShowsTheTournamentHintThenTheBonusHintAndPutsTheButtonsBack) {
    firstRun();
    openLobby();
    ASSERT_NE(tutor(), nullptr) << "a first run's lobby makes its overlay";
    EXPECT_FALSE(tutor()->visible());
    advance(0.8);

    // Tournament: the selected card's button lifted over the dark layer.
    GpuTutorGame& first = *tutor();
    EXPECT_TRUE(first.visible());
    EXPECT_EQ(first.currentStep(), "tournament");
    EXPECT_EQ(first.text()->key(), "tutorial_tournament");
    // Taken while the button is lifted and used again after hide(), which shows that the same
    // button returns to its card and is not replaced by a new one.
    ui::controls::GpuButton* play = salon().getCurrentBtn();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(lifted(first, *play));
    EXPECT_FALSE(first.specialArts().empty()) << "the Play picture over the button";
    salon().redraw();
    EXPECT_TRUE(lifted(first, *play)) << "a layout lifts it again";
    EXPECT_EQ(salon().getChildAt(salon().numChildren() - 1), &first);
    // In this step the dark layer must not end the hint; in the bonus step the same tap does.
    tap(*first.background());
    EXPECT_EQ(first.currentStep(), "tournament") << "the dark layer's tap does nothing here";
    save("lobby-tutorial-tournament.png");

    first.hide();
    EXPECT_FALSE(first.visible());
    EXPECT_NE(play->parent(), nullptr);
    EXPECT_FALSE(lifted(first, *play)) << "back in its card";
    // Being back under the right parent is not enough: lifting also changes the button's
    // coordinates, so its place within the card is checked too.
    EXPECT_EQ(play->x(), 220);
    EXPECT_EQ(play->y(), 125);

    // The next lobby: the bonus hint, ended by a tap on the dark layer.
    removeAll();
    // Lets the timers of the lobby before run out. Its overlay and button belong to that lobby, so
    // nothing below touches them.
    advance(1.5);
    // The launch parameters are not set again. The lobby moves on to the bonus hint because the
    // tournament hint has already been shown.
    openLobby();
    ASSERT_NE(tutor(), nullptr);
    advance(0.8);
    GpuTutorGame& second = *tutor();
    EXPECT_EQ(second.currentStep(), "bonus");
    EXPECT_EQ(second.text()->key(), "tutorial_bonus");
    EXPECT_TRUE(lifted(second, *salon().bonusGameBtn));
    // The layout first puts the button back and then lifts it into another holder, so the check
    // after it is not a repeat of the one before.
    salon().redraw();
    EXPECT_TRUE(lifted(second, *salon().bonusGameBtn)) << "a new holder after a layout";
    save("lobby-tutorial-bonus.png");
    tap(*second.background());
    EXPECT_FALSE(second.visible()) << "the tap runs the lobby's callback: the overlay hides";
    EXPECT_EQ(salon().bonusGameBtn->parent(), salon().btnsContainer.get());
    EXPECT_EQ(salon().bonusGameBtn->x(), 0);
    EXPECT_EQ(salon().bonusGameBtn->y(), 0);

    // A third lobby shows no hint at all.
    removeAll();
    advance(1.5);
    openLobby();
    advance(0.8);
    EXPECT_EQ(tutor(), nullptr);
}

TEST_F(LobbyTutorTest, NoOverlayOutsideAFirstRun) {
    gameModel().launchParams = std::make_shared<frame::vos::LaunchParams>();
    openLobby();
    advance(0.8);
    // Asks the view itself, not the casting helper, so an overlay of any type would fail the test.
    EXPECT_EQ(salon().tutor(), nullptr);
}

TEST_F(LobbyTutorTest, ALobbyDestroyedMidStepLeavesNoCallbackAndNoHost) {
    firstRun();
    openLobby();
    ASSERT_NE(tutor(), nullptr);
    advance(0.8);
    // Shares ownership, so the overlay object outlives its lobby and can be called after its
    // destruction.
    auto overlay = std::static_pointer_cast<GpuTutorGame>(tutor()->shared_from_this());
    // Counts in two ways: the value tells how often the callback ran, the use count whether it is
    // still stored. 2 means the test and the stored callback each hold it; 1 means the callback
    // was released.
    auto token = std::make_shared<int>(0);
    overlay->step10([token] { ++*token; });
    EXPECT_EQ(token.use_count(), 2);
    removeAll();
    lobby.reset();
    advance(1.5);
    EXPECT_TRUE(overlay->isDestroyed());
    EXPECT_EQ(token.use_count(), 1) << "the callback went with the lobby";
    EXPECT_EQ(overlay->background(), nullptr);
    // Steps and layouts of a destroyed overlay reach no host.
    overlay->step9();
    overlay->step10([] {});
    overlay->redraw({0, 0}, {1365, 768});
    // Still 0, so the callback was dropped without being run, neither by the teardown nor by the
    // calls on the destroyed overlay.
    EXPECT_EQ(*token, 0);
}

}  // namespace
}  // namespace lobbytest
