/*
 * Renders the tournament brackets, the challenge request and the invitation grid offscreen and
 * saves each as a PNG under test-output. The pictures are not compared with references; the tests
 * check only that saving works and that the panel is showing. The fixture replaces the text
 * measurer, the assets and the image loader with ones that give real fonts and art. Each test then
 * fills the model, opens a panel, advances time until it has settled, and calls save while it is
 * still on the stage.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TournamentFixture.h"
#include "platform/gpu/Quad.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "screens/lobby/challenge/ChallengeRequestPanel.h"
#include "screens/lobby/invite/InvitePanel.h"
#include "screens/lobby/tournament/Tournament4.h"
#include "screens/lobby/tournament/Tournament8.h"
#include "services/web/CallsMap.h"
#include "ui/gpu/ImageLoader.h"

namespace {

// Answers every picture at once with a face of a colour of its own.
class InstantLoader final : public ui::gpu::ImageLoader {
public:
    // Calls done before returning, so no picture is still pending when a screen is saved. The
    // colour comes from the name's hash modulo five: one name keeps its colour throughout a run,
    // but two names may share one.
    void load(const std::string& name, const std::string&, Done done) override {
        const std::uint32_t colors[] = {0xFFE8A87C, 0xFF85C1E9, 0xFFF7DC6F, 0xFFBB8FCE, 0xFF82E0AA};
        done(platform::gpu::Texture::fromColor(50, 50, colors[std::hash<std::string>{}(name) % 5]));
    }
    // Nothing is stored or left in flight, so there is nothing to drop.
    void forget(const std::string&) override {}
};

std::filesystem::path assetDir() {
    return std::filesystem::path(GAME_BINARY_DIR) / "assets";
}

// The screens on the generated art, drawn by the offscreen renderer.
class ScreenshotTest : public tourtest::TournamentFixture {
protected:
    void SetUp() override {
        tourtest::TournamentFixture::SetUp();
        fonts_ =
            std::make_shared<platform::sdl::FontLibrary>(assetDir() / "fonts" / "DejaVuSans.ttf");
        // Measures with the same font library the renderer draws with, so laid-out text fits what
        // is painted. The measurer is installed globally, hence its removal in TearDown.
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts_));
        art_ = std::make_unique<platform::assets::AssetManager>(
            std::make_shared<platform::sdl::SdlImageDecoder>());
        art_->enqueue(assetDir() / "main");
        art_->enqueue(assetDir() / "embedded");
        art_->loadQueue({});
        // These are bare pointers to the fixture's own members, which must outlive every view that
        // draws through them. They are set after the base set-up so that they replace whatever it
        // put there.
        ui::gpu::UiContext::services().assets = art_.get();
        ui::gpu::UiContext::services().images = &loader_;
        // The lobby's picture stands behind every screen here.
        gpuLayer("GPU_panelsContainer").addChild(platform::gpu::Quad::create(1365, 768, 0x1F5F7A));
        renderer_ = platform::sdl::OffscreenRenderer::create(1365, 768, fonts_);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so save is not reached
        // with a null renderer.
        ASSERT_NE(renderer_, nullptr);
        dictionary = {{"tourney", "Tournament"},
                      {"waiting_other_players", "Waiting for other players..."}};
    }
    void TearDown() override {
        // The base fixture is taken down while the measurer is still installed; only then is it
        // removed.
        tourtest::TournamentFixture::TearDown();
        platform::gpu::TextMeasurer::install(nullptr);
    }

    // Draws the whole stage as it stands at this moment, so advance the time first. The ASSERT
    // leaves only this helper: on failure the test is marked failed but its body runs on.
    void save(const std::string& name) {
        gpuRoot->render(*renderer_);
        auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(renderer_->savePng(dir / name));
    }

    std::shared_ptr<platform::sdl::FontLibrary> fonts_;
    std::unique_ptr<platform::assets::AssetManager> art_;
    std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
    InstantLoader loader_;
};

TEST_F(ScreenshotTest, BracketsOfEightAndSixteen) {
    ASSERT_TRUE(art_->getTexture("TourCup0000").has_value())
        << "the generated bracket art is missing";
    struct Case {
        bool sixteen;
        std::size_t rounds;
        const char* file;
    };
    for (const Case& c : {Case{false, 2, "bracket-8.png"}, Case{true, 3, "bracket-16.png"}}) {
        // The number in the class name is half the field: Tournament8 shows sixteen players,
        // Tournament4 shows eight.
        makeTournament(c.sixteen ? 16 : 8, 2, c.rounds);
        std::shared_ptr<screens::lobby::tournament::Tournament4> panel;
        if (c.sixteen) {
            panel = std::make_shared<screens::lobby::tournament::Tournament8>();
        } else {
            panel = std::make_shared<screens::lobby::tournament::Tournament4>();
        }
        open(panel);
        advance(2.5);
        save(c.file);
        EXPECT_GT(panel->view().alpha(), 0.9F) << "the bracket has faded in";
        // Clears this bracket before the next pass, so that it does not appear in the second
        // picture.
        removeAll();
        advance(0.5);
    }
}

TEST_F(ScreenshotTest, ChallengeRequest) {
    // insert adds to the entries made in SetUp, where an assignment would drop them.
    dictionary.insert(
        {{"challenge_request_title", "Challenge from %userName%"},
         {"challenge_request_body", "%userName% has challenged you, %name%, to a game in %city%!"},
         {"s1", "Egypt"},
         {"coins", "Stake:"},
         {"refuse", "Refuse"},
         {"accept", "Accept"}});
    auto challenger = bot(7);
    challenger->username = std::string("Anna_Smith");
    auto panel = std::make_shared<screens::lobby::challenge::ChallengeRequestPanel>(
        challenger, gameModel().saloons.get()[0]);
    open(panel);
    advance(12.2);
    save("challenge-request.png");
    // Checked before the next line dereferences it.
    ASSERT_NE(panel->view(), nullptr);
    EXPECT_TRUE(panel->view()->visible());
}

TEST_F(ScreenshotTest, InvitationGrid) {
    dictionary.insert({{"invite_panel_title", "Invite your friends"},
                       {"select_all", "Select all"},
                       {"invite_button", "Invite"}});
    std::vector<frame::vos::UserPtr> friends;
    const char* names[] = {"Anna_K", "Ben",    "Carla", "Dmitri", "Emma", "Farid",
                           "Greta",  "Hiro_T", "Ines",  "Jonas",  "Kemal"};
    // The id is raised before use, so the eleven friends come from bot(501) to bot(511).
    int id = 500;
    for (const char* name : names) {
        auto user = bot(++id);
        user->username = std::string(name);
        friends.push_back(user);
    }
    gameModel().facebookFriends = friends;
    auto launch = std::make_shared<frame::vos::LaunchParams>();
    launch->inviteMode = "1";
    gameModel().launchParams = launch;
    // Declared before calls and the panel, which depend on it; locals are destroyed in reverse
    // order.
    platform::http::FakeHttpClient http;
    services::web::CallsMap calls{http};
    auto panel = std::make_shared<screens::lobby::invite::InvitePanel>(calls);
    open(panel);
    advance(0.3);
    // Sets the cells directly, without taps. In rows of four, indices 1, 4 and 6 are the second
    // cell of the first row and the first and third of the second, so the picture shows both
    // states.
    for (std::size_t i : {1u, 4u, 6u}) {
        panel->view().cells()[i]->setSelect(true);
    }
    save("invitation-grid.png");
    EXPECT_TRUE(panel->view().visible());
    // Takes the panel off the stage while the local http and calls still exist.
    removeAll();
    advance(0.1);
}

}  // namespace
