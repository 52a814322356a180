/*
 * Checks GpuSpace, the static owner of the GPU display root, from creation to lost connections.
 * Each test creates the space from the fixture's setup and then drives it through the lifecycle,
 * the manual clock and the static calls. Loading the main folder, ending the resize cover and the
 * delayed disconnect panel depend on timers, so they move on when a test calls advance. The
 * disconnect tests add listeners on the core and count the events that ask for a panel or a
 * reconnection. State lives in statics, which the fixture's TearDown clears between tests.
 */
#include "DisplayFixture.h"

#include <fstream>
#include "frame/context/ContextSetup.h"
#include "frame/context/SetupMap.h"
#include "frame/core/DisplayLayers.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/display/GpuConnectProgress.h"
#include "frame/gpu/GpuUtil.h"
#include "platform/gpu/Quad.h"
#include "platform/mvc/ViewRegistry.h"

namespace frame::display::testing {
namespace {

using frame::context::SetupMap;

class GpuSpaceTest : public DisplayFixture {};

TEST_F(GpuSpaceTest, CreationSetsThePlatformLoadsTheMainFolderAndResizesOnce) {
    // A system name with Linux in it is what leads to the platform \"Android\" checked below.
    device.os = "Linux 3.4";
    int readyCalls = 0;
    int resizes = 0;
    GpuSpace::createSpace(setup(), [&] {
        ++readyCalls;
        // The listener is added inside the ready callback, so a resize sent before it would go
        // uncounted and leave resizes at 0.
        auto watch = GpuSpace::dispatcher().addEventListener(
            GpuSpace::RESIZE, [&](platform::mvc::Event&) { ++resizes; });
        (void)watch;
    });
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(resizes, 1) << "the first resize must follow the ready callback";
    advance(GpuSpace::MAIN_STEP_MS);
    EXPECT_TRUE(GpuSpace::IS_READY) << "an empty main folder is loaded on the first step";
    EXPECT_EQ(SetupMap::PLATFORM, "Android");
    // Matches 768 * 1920 / 1080 = 1365.33 without its fraction, 768 being the size the fixture
    // gives the stage.
    EXPECT_EQ(ResizeUtils::STAGE_WIDTH, 1365);
    EXPECT_EQ(stage->stageWidth(), 1365);
    EXPECT_TRUE(GpuSpace::space()->isRendering());

    GpuSpace::createSpace(setup(), [&] { ++readyCalls; });
    // The second call neither builds a root nor calls its callback, so code waiting for that
    // callback would wait for ever.
    EXPECT_EQ(readyCalls, 1) << "a second createSpace made a second root";
}

// Pictures of the main folder: 4 by 4 pixels each.
class SmallPictures final : public platform::assets::ImageDecoder {
public:
    std::shared_ptr<platform::gpu::TextureSource> decodeFile(
        const std::filesystem::path& path) override {
        decoded.push_back(path.filename().string());
        // 16 pixel values for 4 by 4 pixels; the file's content is not read, which is why the test
        // can write plain text into a .png.
        return std::make_shared<platform::gpu::TextureSource>(
            4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFF));
    }
    std::vector<std::string> decoded;
};

TEST_F(GpuSpaceTest, TheMainFolderLoadsAFileATurnAfterTheFirstLayout) {
    auto pictures = std::make_shared<SmallPictures>();
    platform::assets::AssetManager shared(pictures);
    const std::filesystem::path folder = appDir / "assets" / "main";
    // The descriptor sorts before its picture: pictures must load first.
    std::ofstream(folder / "a.xml") << "<TextureAtlas imagePath=\"b.png\">"
                                       "<SubTexture name=\"Card0000\" x=\"0\" y=\"0\""
                                       " width=\"2\" height=\"2\"/></TextureAtlas>";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // space is created.
    std::ofstream(folder / "b.png") << "picture";
    std::ofstream(folder / "c.png") << "picture";
    GpuSpaceSetup withPictures = setup();
    withPictures.assets = &shared;
    bool readyBeforeLoad = false;
    GpuSpace::createSpace(std::move(withPictures),
                          [&] { readyBeforeLoad = pictures->decoded.empty(); });

    EXPECT_TRUE(readyBeforeLoad) << "the loading view waited for the main folder";
    EXPECT_TRUE(pictures->decoded.empty()) << "the first layout waited for the main folder";
    EXPECT_FALSE(GpuSpace::IS_READY);
    std::vector<std::size_t> decodedPerStep;
    // The limit of 10 steps ends the test with a failure if loading never finishes.
    for (int step = 0; step < 10 && !GpuSpace::IS_READY; ++step) {
        advance(GpuSpace::MAIN_STEP_MS);
        decodedPerStep.push_back(pictures->decoded.size());
    }
    // The two pictures take one step each. The third step reads a.xml, which decodes nothing, so
    // the count stays at 2.
    EXPECT_EQ(decodedPerStep, (std::vector<std::size_t>{1, 2, 2}))
        << "one file a turn, the two pictures before the descriptor";
    EXPECT_TRUE(GpuSpace::IS_READY);
    // Card0000 is named only in the descriptor, so finding it shows that the atlas was cut from
    // b.png. The picture c.png is found under its file name without the extension.
    EXPECT_TRUE(shared.getTexture("Card0000").has_value()) << "the atlas did not find its picture";
    EXPECT_TRUE(shared.getTexture("c").has_value());
}

TEST_F(GpuSpaceTest, TheSixLayersLieBelowWhatIsAddedToTheRootLater) {
    create();
    platform::mvc::ViewRegistry views;
    auto loadingView = platform::gpu::Quad::create(10, 10);
    GpuSpace::instance()->addChild(loadingView);
    // Called after the loading view was added, yet the layers must go below it, at index 0.
    GpuSpace::createContainer(views);
    auto root = GpuSpace::instance();
    ASSERT_EQ(root->numChildren(), 2u);
    EXPECT_EQ(root->getChildAt(1), loadingView.get());
    // The six layers share one container, so the root gains a single child and what is added to it
    // later covers them all.
    auto* layers = dynamic_cast<platform::gpu::Container*>(root->getChildAt(0));
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->numChildren(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const std::string name(frame::core::DISPLAY_LAYERS[i].gpuName);
        auto layer = views.getView<platform::gpu::Container>(name);
        ASSERT_NE(layer, nullptr) << name << " is not registered";
        EXPECT_EQ(layers->getChildAt(i), layer.get()) << name << " is out of order";
    }
}

TEST_F(GpuSpaceTest, LoadAssetRefusesPathsOutsideThePackage) {
    create();
    int calls = 0;
    GpuSpace::loadAsset(
        std::vector<std::string>{"/etc", "../secret", "https://example.com/a.png", "assets/main"},
        [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "the callback must come once, also when paths were refused";
    // Three paths are refused, being absolute, leading upwards or a web address. The fourth is
    // allowed, but its folder is empty and adds nothing to the queue.
    EXPECT_EQ(assets.numQueuedAssets(), 0u);
}

TEST_F(GpuSpaceTest, TheConnectLoaderIsReplacedAndRemoved) {
    create();
    GpuSpace::showLoader(true);
    auto first = GpuSpace::space()->connectLoader();
    ASSERT_NE(first, nullptr);
    // The last child is drawn on top, so the loader covers whatever else is on the root.
    EXPECT_EQ(GpuSpace::instance()->getChildAt(GpuSpace::instance()->numChildren() - 1),
              first.get());
    GpuSpace::showLoader(true);
    EXPECT_NE(GpuSpace::space()->connectLoader(), first);
    // The old loader is still held by the test and can be asked for its parent; null shows that it
    // was taken off, not just covered.
    EXPECT_EQ(first->parent(), nullptr);
    GpuSpace::showLoader(false);
    EXPECT_EQ(GpuSpace::space()->connectLoader(), nullptr);
    EXPECT_EQ(GpuSpace::instance()->numChildren(), 0u);
}

TEST_F(GpuSpaceTest, OnAndroidAResizeCoversTheRootUntilTheCoverEnds) {
    device.os = "Linux 3.4";
    create();
    EXPECT_FALSE(GpuSpace::space()->coverShowing()) << "no cover before the root is looked up";
    // More than a getter for this test: looking up the root is what allows a later resize to show
    // the cover.
    auto root = GpuSpace::instance();
    lifecycle.resize(1080, 1920);
    EXPECT_TRUE(GpuSpace::space()->coverShowing());
    EXPECT_FALSE(root->visible());
    // The cover lasts 2000 ms. One millisecond before the end it must still be there, and the next
    // one takes it away and shows the root again.
    advance(1999);
    EXPECT_TRUE(GpuSpace::space()->coverShowing());
    advance(1);
    EXPECT_FALSE(GpuSpace::space()->coverShowing());
    EXPECT_TRUE(root->visible());

    lifecycle.resize(1920, 1080);
    ASSERT_TRUE(GpuSpace::space()->coverShowing());
    // The clock does not move here, so the cover can end only through the restored textures.
    assets.restoreTextures();
    EXPECT_FALSE(GpuSpace::space()->coverShowing()) << "restored textures must end the cover";
}

TEST_F(GpuSpaceTest, ElsewhereAResizeShowsNoCover) {
    create();
    // Looks up the root as the Android test does, so that a missing cover is due to the platform
    // and not to a root nobody asked for.
    GpuSpace::instance();
    lifecycle.resize(1080, 1920);
    EXPECT_FALSE(GpuSpace::space()->coverShowing());
    EXPECT_EQ(ResizeUtils::STAGE_HEIGHT, 1365);
}

class DisconnectTest : public DisplayFixture {
protected:
    void SetUp() override {
        // Comes first because the listeners below need the core that it builds.
        DisplayFixture::SetUp();
        addPanels = core->listen(frame::core::events::UIEvent::ADD_PANEL,
                                 [this](platform::mvc::Event&) { ++panelRequests; });
        reconnects = core->listen(frame::core::events::WorldEvent::RECONNECTION,
                                  [this](platform::mvc::Event&) { ++reconnections; });
    }
    int panelRequests = 0;
    int reconnections = 0;
    platform::bind::Subscription addPanels;
    platform::bind::Subscription reconnects;
};

TEST_F(DisconnectTest, ShowsThePanelWhoseButtonAsksForAReconnection) {
    create();
    GpuSpace::showLoader(true);
    GpuSpace::showDisconnect();
    ASSERT_EQ(panelRequests, 1);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].titleKey, "err_title");
    EXPECT_EQ(panels[0].messageKey, "connection_lost");
    EXPECT_EQ(panels[0].buttonKey, "ok");
    EXPECT_EQ(GpuSpace::space()->connectLoader(), nullptr) << "the connect loader stayed";
    // Presses the panel's button by hand. The request carries the action itself, which raises the
    // reconnection on the core.
    panels[0].onButton();
    EXPECT_EQ(reconnections, 1);
}

TEST_F(DisconnectTest, InTheBackgroundThePanelWaitsForTheForeground) {
    create();
    lifecycle.deactivate();
    GpuSpace::showDisconnect();
    // Long enough for several retries, none of which may show the panel while the application is
    // in the background.
    advance(1000);
    EXPECT_EQ(panelRequests, 0);
    lifecycle.activate();
    // Returning to the foreground does not show the panel by itself; the next retry does, within
    // 100 ms.
    EXPECT_EQ(panelRequests, 0);
    advance(100);
    EXPECT_EQ(panelRequests, 1);
    advance(1000);
    EXPECT_EQ(panelRequests, 1) << "the retry kept going after the panel was shown";
}

TEST_F(DisconnectTest, NoPanelDuringAnAccountSwitchOrWhileConnected) {
    bool reLogin = true;
    auto s = setup();
    s.reLoginInProgress = [&reLogin] { return reLogin; };
    GpuSpace::createSpace(s);
    GpuSpace::showDisconnect();
    EXPECT_EQ(panelRequests, 0);
    // Swaps the two reasons: the account switch is over, and now the connected server alone has to
    // hold the panel back.
    reLogin = false;
    serverConnected = true;
    GpuSpace::showDisconnect();
    EXPECT_EQ(panelRequests, 0);
}

TEST_F(DisconnectTest, WithoutAGameServerClientNoPanelIsShown) {
    auto s = setup();
    // Without this function the state of the server is unknown, which counts as no reason for a
    // panel, unlike a function that returns false.
    s.gameServerConnected = nullptr;
    GpuSpace::createSpace(s);
    GpuSpace::showDisconnect();
    EXPECT_EQ(panelRequests, 0);
}

TEST_F(GpuSpaceTest, NetworkReturnTriggersTheQueueOnlyForAnIdentifiedAccount) {
    int sends = 0;
    auto s = setup();
    s.sendQueuedCalls = [&sends] { ++sends; };
    // Shares the counter with sendQueuedCalls, so the final value of 2 means that both ran.
    s.loadSocialDataIfMissing = [&sends] { ++sends; };
    GpuSpace::createSpace(s);
    GpuSpace::space()->networkChanged(true);
    EXPECT_EQ(sends, 0) << "an unidentified account sent its queue";

    frame::context::ContextSetup account;
    account.settingsJson =
        nlohmann::json{{"SECRET_KEY", "0123456789abcdef0123456789abcdef"},
                       {"ANDROID_PUBLIC_KEY", "MIIB" + std::string(382, 'A') + "IDAQAB"},
                       {"APPLE_APP_ID", "1000000001"},
                       {"gameServerSalt", "test-salt"}};
    account.environment = frame::context::Settings::noEnvironment();
    account.accountUserId = [] { return std::string("1001"); };
    // From here on Context has an account with a user id, the one thing that differs from the
    // first networkChanged(true).
    ASSERT_TRUE(frame::context::Context::create(account));
    GpuSpace::space()->networkChanged(false);
    EXPECT_EQ(sends, 0) << "a lost network sent the queue";
    GpuSpace::space()->networkChanged(true);
    EXPECT_EQ(sends, 2);
}

}  // namespace
}  // namespace frame::display::testing
