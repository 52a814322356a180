// The mediated views of the lobby, the head-to-head entry, the HUD panel and
// the game screen, seen in the running app: every sub-view that a screen
// names with its host panel reaches the stage inside that panel with a live
// base mediator that has injected the core into it, and every classic node
// of a mediated class under a shown panel has one; when the panel goes, its
// views' mediators go with it.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "frame/core/MediatedViewTable.h"
#include "frame/core/events/WorldEvent.h"
#include "online/relay/Panels.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/menu/GpuMenuView.h"
#include "screens/game/menu/MenuView.h"
#include "screens/game/panels/Game.h"
#include "screens/lobby/HUDPanel.h"
#include "screens/lobby/SaloonsPanel.h"
#include "server/game/match/MatchService.h"
#include "ui/panels/BaseMediator.h"
#include "ui/panels/Panel.h"
#include "ui/panels/PanelFactory.h"
#include "ui/panels/ViewBase.h"

namespace {

using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using ui::panels::Panel;
using ui::panels::PanelFactory;

// The first guest a fresh ledger mints.
constexpr const char* RETURNING_GUEST = "900000001";

void collectNodes(const std::shared_ptr<DisplayObject>& node,
                  std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(node);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(node.get())) {
        for (const auto& child : container->children()) {
            collectNodes(child, out);
        }
    }
}

bool isMediatedClass(std::string_view className) {
    const auto classes = frame::core::mediatedViewClasses();
    return std::find(classes.begin(), classes.end(), className) != classes.end();
}

class AppMediators : public app_test::AppStartup {
protected:
    AppMediators() {
        // The guest has played here before: the first join opens the lobby,
        // not the first run's settings popup.
        servers.game->players()->recordLogin(RETURNING_GUEST, true, 0);
        matches = server::game::match::MatchService::create(servers.io, *servers.data);
        matches->install(*servers.game);
    }
    ~AppMediators() override {
        // The app goes while the match service still answers its connection.
        root.reset();
    }

    frame::core::ApplicationCore& core() { return *root->core(); }
    std::shared_ptr<Panel> live(const std::string& name) {
        return core().views().getView<Panel>(name);
    }
    template <typename T>
    std::shared_ptr<T> live(const std::string& name) {
        return std::dynamic_pointer_cast<T>(live(name));
    }
    void runFor(std::int64_t ms) {
        const std::int64_t end = clock.nowMs() + ms;
        runUntil([&] { return clock.nowMs() >= end; });
    }

    void startInTheLobby() {
        ASSERT_NO_FATAL_FAILURE(startAsGuest());
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") != nullptr; }))
            << "the first saloon join opened no lobby";
        ASSERT_TRUE(runUntil([&] {
            return root->preloader().loadingView() == nullptr &&
                   !frame::display::GpuSpace::space()->coverShowing();
        }));
        runFor(500);
    }

    const platform::mvc::Mediator* mediatorOf(const DisplayObject& node) {
        return core().mediatorMap().mediatorOf(node);
    }

    // Every classic node under the live panel of that name, the panel first.
    std::vector<std::shared_ptr<DisplayObject>> nodesUnder(const std::string& panel) {
        std::vector<std::shared_ptr<DisplayObject>> nodes;
        if (auto host = live(panel)) {
            collectNodes(host, nodes);
        }
        return nodes;
    }

    // The sub-views registered with the host are all on the stage under it;
    // every node of a mediated class there has a base mediator and, for a
    // view, the core injected.
    void expectMediatedUnder(const std::string& host) {
        const std::vector<std::shared_ptr<DisplayObject>> nodes = nodesUnder(host);
        ASSERT_FALSE(nodes.empty()) << host << " is not shown";
        std::vector<std::string> expected;
        for (const std::string& view : PanelFactory::subViewNames()) {
            if (PanelFactory::hostOf(view) == host) {
                expected.push_back(view);
            }
        }
        ASSERT_FALSE(expected.empty()) << "no sub-view is registered with " << host;
        for (const std::string& view : expected) {
            EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(),
                                    [&](const auto& node) { return node->className() == view; }))
                << host << " is registered as the host of " << view << " but holds none";
        }
        for (const auto& node : nodes) {
            if (!isMediatedClass(node->className())) {
                continue;
            }
            EXPECT_TRUE(node->stage() != nullptr) << node->className() << " is off the stage";
            EXPECT_NE(dynamic_cast<const ui::panels::BaseMediator*>(mediatorOf(*node)), nullptr)
                << node->className() << " under " << host << " has no base mediator";
            if (const auto* view = dynamic_cast<const ui::panels::ViewBase*>(node.get())) {
                EXPECT_EQ(view->dispatcher, &core())
                    << node->className() << " was not given the core";
            } else if (const auto* panel = dynamic_cast<const Panel*>(node.get())) {
                EXPECT_EQ(panel->dispatcher, &core())
                    << node->className() << " was not given the core";
            }
        }
    }

    void screenshot(const std::string& name) {
        platform::gpu::Stage& stage = root->gpuStage();
        auto fonts = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        auto drawer = platform::sdl::OffscreenRenderer::create(
            static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()), fonts);
        ASSERT_NE(drawer, nullptr);
        stage.render(*drawer);
        const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(drawer->savePng(dir / name));
    }

    std::unique_ptr<server::game::match::MatchService> matches;
};

TEST_F(AppMediators, TheLobbysViewsAreMediatedWhileTheLobbyShowsAndReleasedWhenItGoes) {
    ASSERT_NO_FATAL_FAILURE(startInTheLobby());
    expectMediatedUnder("SaloonsPanel");
    screenshot("app-mediators-lobby.png");

    auto lobby = live<screens::lobby::SaloonsPanel>("SaloonsPanel");
    ASSERT_NE(lobby, nullptr);
    // The lobby's corner menu: a mediated sub-view whose GPU view lies above
    // the lobby's content on the panel's own GPU panel.
    screens::game::menu::MenuView* menu = lobby->view().menu();
    ASSERT_NE(menu, nullptr) << "the lobby has no corner menu";
    EXPECT_NE(dynamic_cast<const ui::panels::BaseMediator*>(mediatorOf(*menu)), nullptr);
    ASSERT_NE(menu->view(), nullptr);
    const ui::popup::GpuPanel& gpuPanel = *lobby->gpuView;
    EXPECT_EQ(menu->view()->parent(), &gpuPanel);
    EXPECT_GT(gpuPanel.getChildIndex(*menu->view()), gpuPanel.getChildIndex(gpuPanel.contClip()))
        << "the corner menu lies below the lobby's content";
    std::shared_ptr<DisplayObject> view = lobby->view().shared_from_this();
    ASSERT_NE(mediatorOf(*view), nullptr);
    online::relay::Panels::remove(&core(), {"SaloonsPanel"}, nullptr);
    ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") == nullptr; }))
        << "the lobby stayed after its removal";
    EXPECT_EQ(mediatorOf(*view), nullptr) << "the lobby view kept its mediator off the stage";
}

TEST_F(AppMediators, TheHeadToHeadEntryAndTheHudPanelMediateTheirViews) {
    ASSERT_NO_FATAL_FAILURE(startInTheLobby());
    // The lobby's own way into the entry: it leaves, and the entry follows.
    online::relay::Panels::remove(
        &core(), {"SaloonsPanel"},
        online::relay::Panels::addEvent({{"panel", "ChallengeTypePanel"}}));
    ASSERT_TRUE(runUntil([&] { return live("ChallengeTypePanel") != nullptr; }))
        << "the head-to-head entry never opened";
    runFor(300);
    expectMediatedUnder("ChallengeTypePanel");

    // Nothing in the flows opens the HUD panel; a request for it shows it
    // beside the entry, its HUD mediated like the lobby's.
    online::relay::Panels::add(&core(), {{"panel", "HUDPanel"}});
    ASSERT_TRUE(runUntil([&] { return live("HUDPanel") != nullptr; }))
        << "a request for the HUD panel showed nothing";
    runFor(300);
    auto hud = live<screens::lobby::HUDPanel>("HUDPanel");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->isHUD && hud->isStatic && hud->isCascadeAllowed);
    EXPECT_NE(dynamic_cast<const ui::panels::BaseMediator*>(mediatorOf(hud->view())), nullptr)
        << "the HUD panel's HUD has no base mediator";
    EXPECT_EQ(hud->view().dispatcher, &core());
    ASSERT_NE(hud->view().view(), nullptr);
    EXPECT_EQ(hud->view().view()->parent(), hud->gpuView.get())
        << "the HUD is not drawn on the panel's own GPU panel";
    EXPECT_NE(live("ChallengeTypePanel"), nullptr) << "the HUD panel pushed the entry out";
    screenshot("app-mediators-entry-and-hud.png");
}

TEST_F(AppMediators, TheGameScreensControlsTablesChatAndMenuAreMediated) {
    ASSERT_NO_FATAL_FAILURE(startInTheLobby());
    auto controls = [&]() -> screens::game::controls::TableControlsView* {
        auto game = live<screens::game::panels::Game>("Game");
        return game ? game->controls() : nullptr;
    };
    frame::core::events::WorldEvent start(frame::core::events::WorldEvent::START_PVP);
    core().dispatchEvent(start);
    ASSERT_TRUE(runUntil([&] { return matches->waitingCount() > 0 || controls() != nullptr; }))
        << "the head-to-head start never reached the match service";
    matches->answerWaitingWithBots(*servers.game);
    ASSERT_TRUE(runUntil([&] {
        return controls() != nullptr && controls()->playerTable() != nullptr &&
               controls()->chat() != nullptr;
    })) << "the bot game's screen never built its tables and chat";
    runFor(1500);
    expectMediatedUnder("Game");
    screenshot("app-mediators-game.png");

    // The tables and the chat are mediated where the controls put them.
    screens::game::host::GameTable* table = controls()->playerTable();
    std::shared_ptr<DisplayObject> tableNode = table->controller();
    EXPECT_EQ(tableNode->className(), "KlondikeSolitaireTable");
    EXPECT_NE(mediatorOf(*tableNode), nullptr);
    online::relay::Panels::remove(&core(), {"Game"}, nullptr);
    ASSERT_TRUE(runUntil([&] { return live("Game") == nullptr; }))
        << "the game screen stayed after its removal";
    EXPECT_EQ(mediatorOf(*tableNode), nullptr) << "the table kept its mediator off the stage";
}

}  // namespace
