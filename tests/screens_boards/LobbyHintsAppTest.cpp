// A first run through the whole app against the local servers: a new guest
// gets the settings popup, its button starts the tutorial game, which is
// played by touches to its end; the first lobby after it shows the
// tournament hint over the selected card's button, the next lobby the bonus
// hint, ended by a tap on its dark layer, and a third lobby none.
#include "BoardsAppFixture.h"

#include "frame/core/utils/RandomSource.h"
#include "platform/gpu/TextField.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/panels/Game.h"
#include "screens/game/settings/GpuSettingsView.h"
#include "screens/game/settings/SettingsPanel.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "screens/lobby/GpuSalonView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "ui/controls/GpuButton.h"
#include "ui/panels/AlertPanel.h"

namespace boardsapp {
namespace {

using frame::core::events::UIEvent;
using screens::game::tutorial::GpuTutorGame;
using screens::lobby::GpuSalonView;
using screens::lobby::SaloonsPanel;

class LobbyHintsApp : public BoardsAppFixture {
protected:
    // A guest the server has never seen: the start is a first run.
    LobbyHintsApp() : BoardsAppFixture(ServerOptions{false, false}) {
        // The tutorial's deal and bot come from the general source: seeded.
        frame::core::utils::RandomSource::setGeneral(
            std::make_shared<frame::core::utils::SeededRandomSource>(20261229));
    }
    ~LobbyHintsApp() override { frame::core::utils::RandomSource::setGeneral(nullptr); }

    screens::game::controls::TableControlsView* controls() {
        auto game = live<screens::game::panels::Game>("Game");
        return game ? game->controls() : nullptr;
    }
    GpuSalonView* salon() {
        auto lobby = live<SaloonsPanel>("SaloonsPanel");
        return lobby ? lobby->view().gpuView() : nullptr;
    }
    GpuTutorGame* hint() {
        GpuSalonView* shown = salon();
        return shown ? dynamic_cast<GpuTutorGame*>(shown->tutor()) : nullptr;
    }
    // As a closed board does: the lobby goes and a new one is built.
    void rebuildLobby() {
        UIEvent remove = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SaloonsPanel"});
        root->core()->dispatchEvent(remove);
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") == nullptr; }));
        runFor(1500);
        openPanel("SaloonsPanel", false);
        ASSERT_TRUE(runUntil([&] { return salon() != nullptr; }));
    }
    // Whether the node lies in the overlay above its dark layer.
    static bool lifted(GpuTutorGame& overlay, const platform::gpu::Node& node) {
        const platform::gpu::Node* top = &node;
        while (top->parent() != nullptr && top->parent() != &overlay) {
            top = top->parent();
        }
        return top->parent() == &overlay &&
               overlay.getChildIndex(*top) > overlay.getChildIndex(*overlay.background());
    }

    // From the guest's start through the settings popup and the whole
    // tutorial game, by touches, to its end.
    void playTheFirstRun() {
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_TRUE(root->start()) << root->startupError();
        ASSERT_TRUE(runUntil([&] {
            auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
            return view != nullptr && view->view().guestButton() != nullptr;
        }));
        ASSERT_TRUE(runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); }));
        auto* loading = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
        tap(*loading->view().guestButton());
        ASSERT_TRUE(runUntil([&] {
            return live<screens::game::settings::SettingsPanel>("SettingsPanel") != nullptr;
        })) << "the first run showed no settings popup";
        ASSERT_TRUE(model().launchParams.get()->firstRun);
        ASSERT_TRUE(runUntil([&] { return root->preloader().loadingView() == nullptr; }));
        runFor(300);
        auto settings = live<screens::game::settings::SettingsPanel>("SettingsPanel");
        ASSERT_FALSE(settings->view().buttons().empty());
        tap(*settings->view().buttons()[0]);
        ASSERT_TRUE(runUntil([&] { return controls() != nullptr; }))
            << "closing the settings popup started no tutorial game";
        ASSERT_TRUE(model().tutorialGameInProgress.get());
        EXPECT_EQ(hint(), nullptr) << "no lobby hint during the tutorial game";
        runFor(1000);
        auto* tutor = controls()->view()->tutor();
        ASSERT_NE(tutor, nullptr);
        ASSERT_EQ(tutor->currentStep(), "ace1");
        screens::game::host::GameTable* table = controls()->playerTable();
        auto tapStep = [&](const platform::gpu::Node& node, const char* next) {
            tap(node);
            ASSERT_TRUE(runUntil([&] { return tutor->currentStep() == next; }))
                << "the tutorial stayed at " << tutor->currentStep() << " instead of " << next;
            runFor(1100);
        };
        tapStep(*table->deck(7)->lastCard(), "points");
        tapStep(*tutor->background(), "ace2");
        tapStep(*table->deck(6)->lastCard(), "opponent");
        tapStep(*tutor->background(), "joker");
        tapStep(*controls()->view()->jokerButton(), "undo");
        tapStep(*controls()->view()->undoButton(), "undo2");
        tap(*tutor->background());
        runFor(6500);
        tap(*controls()->view()->endButton());
        runFor(300);
        auto alert = live<ui::panels::AlertPanel>("AlertPanel");
        ASSERT_NE(alert, nullptr) << "End opened no question";
        tap(*alert->view().buttons()[0]);
        ASSERT_TRUE(runUntil([&] { return controls() == nullptr; }))
            << "the tutorial game did not end";
        EXPECT_FALSE(model().tutorialGameInProgress.get());
    }
};

TEST_F(LobbyHintsApp, AfterTheTutorialGameTheLobbiesShowTheTournamentThenTheBonusHint) {
    playTheFirstRun();
    if (HasFatalFailure()) {
        return;
    }

    // The first lobby: the tournament hint over the selected card's button.
    ASSERT_TRUE(runUntil([&] { return hint() != nullptr && hint()->visible(); }))
        << "the lobby after the tutorial showed no hint";
    GpuTutorGame* first = hint();
    EXPECT_EQ(first->currentStep(), "tournament");
    EXPECT_EQ(first->text()->key(), "tutorial_tournament");
    EXPECT_FALSE(first->text()->text().empty());
    ui::controls::GpuButton* play = salon()->getCurrentBtn();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(lifted(*first, *play)) << "the card's button is not over the dark layer";
    EXPECT_EQ(salon()->getChildAt(salon()->numChildren() - 1), first) << "the hint is on top";
    runFor(300);
    screenshot("boards-lobby-hint-tournament");
    tap(*first->background());
    EXPECT_TRUE(first->visible()) << "the dark layer's tap does not end the tournament hint";

    // The next lobby: the bonus hint, ended by a tap on the dark layer.
    rebuildLobby();
    ASSERT_TRUE(runUntil([&] { return hint() != nullptr && hint()->visible(); }))
        << "the second lobby showed no hint";
    GpuTutorGame* second = hint();
    EXPECT_EQ(second->currentStep(), "bonus");
    EXPECT_EQ(second->text()->key(), "tutorial_bonus");
    EXPECT_TRUE(lifted(*second, *salon()->bonusGameBtn));
    runFor(300);
    screenshot("boards-lobby-hint-bonus");
    tap(*second->background());
    EXPECT_FALSE(second->visible()) << "the tap did not end the bonus hint";
    EXPECT_EQ(salon()->bonusGameBtn->parent(), salon()->btnsContainer.get())
        << "the bonus button is not back in its place";

    // A third lobby shows none.
    rebuildLobby();
    runFor(1500);
    EXPECT_TRUE(hint() == nullptr || !hint()->visible()) << "a third lobby showed a hint";
}

}  // namespace
}  // namespace boardsapp
