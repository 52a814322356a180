/*
 * Checks the way of an event from where it is raised to the core's listeners and the command
 * mapped to its type. An event raised on the core reaches the listeners first and the command
 * last. A mapped, bubbling event raised by a node on the stage is taken at the stage: the core's
 * listeners hear a copy, while the command gets the original. The other tests cover the
 * exceptions, such as nodes off the stage, events that do not bubble, types without a row,
 * commands without an implementation, nested events and failures. Order is read from the shared
 * journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/debug/Log.h"

namespace {

using frame::core::events::GameEvent;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using frame::core::testing::CoreFixture;
using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using platform::mvc::Event;

class RoutingTest : public CoreFixture {};

TEST_F(RoutingTest, ListenersOnTheCoreRunBeforeTheCommand) {
    record("PreserveUndoCommand");
    buildCore();
    // Even a listener of the lowest priority a caller might pick runs first.
    core->addEventListener(
        GameEvent::PRESERVE_UNDO, [this](Event&) { journal.entries.push_back("hide hint"); },
        -1000000);
    // Added after the listener above but with priority 0 against its -1000000, so it is expected
    // first.
    listenOnCore(GameEvent::PRESERVE_UNDO);

    core->dispatchEvent(GameEvent(GameEvent::PRESERVE_UNDO));

    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"core listener GameEvent::PreserveUndo", "hide hint",
                                        "PreserveUndoCommand GameEvent::PreserveUndo"}));
}

TEST_F(RoutingTest, ListenerThatStopsTheEventAtOnceKeepsTheCommandFromRunning) {
    // The command map listens last, so an immediate stop before it wins; a
    // plain stop does not, as for any other listener on the same dispatcher.
    record("HintCommand");
    buildCore();
    auto stop = core->listen(GameEvent::HINT, [](Event& event) { event.stopPropagation(); });
    // The result is false because propagation was stopped, although the command did run; it does
    // not tell whether a command was found.
    EXPECT_FALSE(core->dispatchEvent(GameEvent(GameEvent::HINT)));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"HintCommand GameEvent:Hint"}));

    stop = core->listen(GameEvent::HINT, [](Event& event) { event.stopImmediatePropagation(); });
    core->dispatchEvent(GameEvent(GameEvent::HINT));
    // The one entry is left from the first dispatch.
    EXPECT_EQ(journal.entries.size(), 1u) << "the command ran after an immediate stop";
}

TEST_F(RoutingTest, CommandGetsTheRaisedEventWithItsDataAndCallback) {
    record("ResetGameCommand");
    buildCore();
    bool calledBack = false;
    // A named event rather than a temporary, so that its address can be compared after the
    // dispatch.
    GameEvent reset(GameEvent::RESET, 1234, [&] { calledBack = true; });
    core->dispatchEvent(reset);

    EXPECT_EQ(journal.executedEvent, &reset);
    // The injector offers the event before execute is called, and it must be the same object, not
    // a clone.
    EXPECT_EQ(journal.injectedEvent, &reset) << "the event was not offered at injection";
    EXPECT_EQ(journal.injectedCore, core.get());
    EXPECT_EQ(journal.data, 1234);
    EXPECT_TRUE(calledBack);
}

TEST_F(RoutingTest, RequestRaisedByANodeOnTheStageRunsItsCommandUnheardByItsContainers) {
    record("PreserveUndoCommand");
    buildCore();
    listenOnCore(GameEvent::PRESERVE_UNDO);
    DisplayObjectContainer& panels = layer("panelsContainer");
    // The deck sits two levels below the layer, so its parents would have the chance to hear a
    // bubbling request.
    auto& table = panels.addChild(std::make_shared<DisplayObjectContainer>());
    auto& deck = table.addChild(std::make_shared<DisplayObject>());
    std::vector<std::string> heardInTree;
    // The list needs one element type, hence the casts of the two containers to the base class
    // that deck already has.
    for (DisplayObject* node :
         {static_cast<DisplayObject*>(&panels), static_cast<DisplayObject*>(&table), &deck}) {
        node->addEventListener(GameEvent::PRESERVE_UNDO,
                               [&](Event&) { heardInTree.push_back("node"); });
    }

    bool calledBack = false;
    GameEvent request(GameEvent::PRESERVE_UNDO, 7, [&] { calledBack = true; });
    deck.dispatchEvent(request);

    EXPECT_TRUE(heardInTree.empty()) << "a display object heard the request";
    // Two entries, not three or four: routing the copy through the core must not run the command a
    // second time.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"core listener GameEvent::PreserveUndo",
                                        "PreserveUndoCommand GameEvent::PreserveUndo"}))
        << "the command must run once, after the core's listeners heard the copy";
    EXPECT_EQ(journal.executedEvent, &request) << "the command did not get the raised event";
    EXPECT_EQ(journal.data, 7);
    EXPECT_TRUE(calledBack);

    ASSERT_EQ(heardOnCore.size(), 1u);
    // The payload of 7 and the callback went to the command alone, so a core listener cannot rely
    // on them when a node raised the request.
    EXPECT_FALSE(heardOnCore[0]->data.has_value()) << "a GameEvent copy carries the type alone";
    EXPECT_FALSE(heardOnCore[0]->callback);
    EXPECT_STREQ(heardOnCore[0]->className(), "GameEvent");
}

// Unlike a GameEvent, a UIEvent keeps its data when it is copied for the core.
TEST_F(RoutingTest, PanelRequestCopyKeepsItsPayload) {
    record("RemovePanelCommand");
    buildCore();
    listenOnCore(UIEvent::REMOVE_PANEL);
    auto& node = layer("topContainer").addChild(std::make_shared<DisplayObject>());
    node.dispatchEvent(UIEvent(UIEvent::REMOVE_PANEL, 3));
    ASSERT_EQ(heardOnCore.size(), 1u);
    ASSERT_NE(heardOnCore[0]->dataAs<int>(), nullptr);
    EXPECT_EQ(*heardOnCore[0]->dataAs<int>(), 3);
}

TEST_F(RoutingTest, NodeOffTheStageReachesNeitherTheCoreNorACommand) {
    record("PreserveUndoCommand");
    buildCore();
    listenOnCore(GameEvent::PRESERVE_UNDO);
    auto detached = std::make_shared<DisplayObjectContainer>();
    auto& deck = detached->addChild(std::make_shared<DisplayObject>());
    int heardByOwnBranch = 0;
    // Shows that the event was dispatched and bubbled within the detached branch, so the empty
    // journal is not simply the result of nothing happening.
    detached->addEventListener(GameEvent::PRESERVE_UNDO, [&](Event&) { ++heardByOwnBranch; });

    deck.dispatchEvent(GameEvent(GameEvent::PRESERVE_UNDO));

    // The message is evaluated only when the check fails, and then the list has a first entry to
    // print.
    EXPECT_TRUE(journal.entries.empty()) << journal.entries.front();
    EXPECT_EQ(heardByOwnBranch, 1);
}

TEST_F(RoutingTest, NonBubblingEventsReachListenersOnly) {
    record("AddPanelCommand");
    buildCore();
    listenOnCore(UIEvent::ADD_PANEL);
    // The two empty arguments stand for no data and no callback, so that the bubbling flag can be
    // given.
    core->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, {}, {}, platform::mvc::Bubbles::No));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"core listener UIEvent::AddPanel"}));

    // Raised by a node on the stage, it is not taken at the stage either.
    journal.entries.clear();
    auto& node = layer("panelsContainer").addChild(std::make_shared<DisplayObject>());
    int heardByNode = 0;
    node.addEventListener(UIEvent::ADD_PANEL, [&](Event&) { ++heardByNode; });
    node.dispatchEvent(UIEvent(UIEvent::ADD_PANEL, {}, {}, platform::mvc::Bubbles::No));
    // The node hears its own event here, whereas a bubbling one of the same type would have been
    // taken before it got there.
    EXPECT_EQ(heardByNode, 1);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(RoutingTest, TypeWithoutARowReachesListenersOnly) {
    buildCore();
    // Created after the core is built, so that the check at the end is about routing alone.
    platform::debug::LogCapture logs;
    listenOnCore(WorldEvent::SEND_REDO);
    auto& node = layer("panelsContainer").addChild(std::make_shared<DisplayObject>());
    int heardByNode = 0;
    node.addEventListener(WorldEvent::SEND_REDO, [&](Event&) { ++heardByNode; });

    core->dispatchEvent(WorldEvent(WorldEvent::SEND_REDO));
    node.dispatchEvent(WorldEvent(WorldEvent::SEND_REDO));

    // Two events were raised but one entry is expected, since without a row nothing carries the
    // node's event from the stage to the core.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"core listener WorldEvent::SendRedo"}))
        << "only the event raised on the core reaches the core";
    EXPECT_EQ(heardByNode, 1) << "an unmapped event bubbles like any display event";
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(RoutingTest, RemoveAllAndRemovePanelRunOneCommandClassThatTellsThemApart) {
    record("RemovePanelCommand");
    buildCore();
    core->dispatchEvent(UIEvent(UIEvent::REMOVE_ALL));
    core->dispatchEvent(UIEvent(UIEvent::REMOVE_PANEL));
    core->dispatchEvent(UIEvent(UIEvent::ON_PANEL_REMOVED));
    // The recorded name is the same three times; the type after it is all that a command has to
    // tell the requests apart.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{
                                   "RemovePanelCommand UIEvent::RemoveAll",
                                   "RemovePanelCommand UIEvent::RemovePanel",
                                   "RemovePanelCommand UIEvent::OnPanelRemoved",
                               }));
}

TEST_F(RoutingTest, RowWithoutAnImplementationStillReachesListenersAndSaysSoOnce) {
    buildCore();
    platform::debug::LogCapture logs;
    // No command is recorded in this test, so PING has a row in the table but no factory in the
    // registry.
    listenOnCore(WorldEvent::PING);
    core->dispatchEvent(WorldEvent(WorldEvent::PING));
    core->dispatchEvent(WorldEvent(WorldEvent::PING));
    EXPECT_EQ(journal.entries.size(), 2u);
    // Two dispatches give two listener entries but one debug line, so a frequent event does not
    // fill the log.
    EXPECT_EQ(logs.count(platform::debug::Level::Debug), 1u);
    EXPECT_TRUE(logs.contains("PingCommand"));
}

TEST_F(RoutingTest, CommandRegisteredAfterTheCoreIsBuiltRuns) {
    buildCore();
    // Has no factory yet and leaves no entry. The missing command must not be remembered as final,
    // or the second dispatch would find nothing either.
    core->dispatchEvent(WorldEvent(WorldEvent::LOGIN));
    record("LoginCommand");
    core->dispatchEvent(WorldEvent(WorldEvent::LOGIN));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"LoginCommand WorldEvent::Login"}));
}

TEST_F(RoutingTest, EventsRaisedInsideACommandAreHandledDepthFirst) {
    record("ResetGameCommand");
    class StartingCommand : public platform::mvc::Command {
    public:
        explicit StartingCommand(frame::core::testing::Journal& journal) : journal_(journal) {}
        void inject(const platform::mvc::Injector& injector) override {
            core_ = injector.getNamed<platform::mvc::EventDispatcher>("core");
        }
        void execute(Event&) override {
            journal_.entries.push_back("start begins");
            // Dispatching is synchronous: the listeners and the command of the inner event finish
            // before this call returns. With a queue, \"start ends\" would come before the two
            // Reset entries.
            core_->dispatchEvent(GameEvent(GameEvent::RESET, 99));
            journal_.entries.push_back("start ends");
        }

    private:
        frame::core::testing::Journal& journal_;
        platform::mvc::EventDispatcher* core_ = nullptr;
    };
    commands.registerCommandFactory("StartPVPCommand",
                                    [this] { return std::make_shared<StartingCommand>(journal); });
    buildCore();
    listenOnCore(GameEvent::RESET);

    core->dispatchEvent(WorldEvent(WorldEvent::START_PVP));

    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"start begins", "core listener GameEvent::Reset",
                                        "ResetGameCommand GameEvent::Reset", "start ends"}));
    // Recorded by the inner command, as StartingCommand never writes the data.
    EXPECT_EQ(journal.data, 99);
}

TEST_F(RoutingTest, FailureInACommandReachesWhoeverRaisedTheEvent) {
    class FailingCommand : public platform::mvc::Command {
    public:
        // Thrown in the middle of a dispatch, so it has to pass through the command map and the
        // dispatcher to reach the caller.
        void execute(Event&) override { throw std::runtime_error("bad state"); }
    };
    commands.registerCommandFactory("JoinSaloonCommand",
                                    [] { return std::make_shared<FailingCommand>(); });
    record("LoginCommand");
    buildCore();
    auto& node = layer("panelsContainer").addChild(std::make_shared<DisplayObject>());

    EXPECT_THROW(core->dispatchEvent(WorldEvent(WorldEvent::JOIN_SALOON)), std::runtime_error);
    // The same failure by the other way, through the stage, where the core's listeners get a copy
    // first.
    EXPECT_THROW(node.dispatchEvent(WorldEvent(WorldEvent::JOIN_SALOON)), std::runtime_error);
    // The core goes on routing after the failure.
    node.dispatchEvent(WorldEvent(WorldEvent::LOGIN));
    // One entry shows that the stage route still works after two aborted dispatches and that
    // nothing from them was left to run later.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"LoginCommand WorldEvent::Login"}));
}

}  // namespace
