/*
 * Checks what nodes and a stage watcher are told when a subtree enters or leaves the stage, and
 * how long removed nodes live. Notices are delivered during addChild and removeChild, and one log
 * collects both the watcher calls and the nodes' own events, so their relative order can be
 * compared. A node removed from the stage is held until flushDeferred, which lets a callback
 * remove its own node. Weak pointers show when the last owner is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classic/DisplayObject.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/classic/Stage.h"

namespace {

using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using platform::classic::Stage;
using platform::classic::StageWatcher;
using platform::mvc::Event;

std::shared_ptr<DisplayObjectContainer> box(const std::string& name) {
    auto node = std::make_shared<DisplayObjectContainer>();
    node->setName(name);
    return node;
}

// Records the stage notices of every node it is attached to, and what the
// watcher saw, in one sequence.
class NoticeLog : public StageWatcher {
public:
    // The listeners capture this log and the node by reference, so the log must exist for as long
    // as a followed node can still enter or leave a stage.
    void follow(DisplayObject& node) {
        node.addEventListener(DisplayObject::ADDED_TO_STAGE,
                              [this, &node](Event&) { entries.push_back("added " + node.name()); });
        node.addEventListener(DisplayObject::REMOVED_FROM_STAGE, [this, &node](Event&) {
            entries.push_back("removed " + node.name());
        });
    }
    // The watcher entries use their own prefixes, "watch+" and "watch-", so they can be told from
    // the "added" and "removed" events of the same node.
    void addedToStage(DisplayObject& node) override { entries.push_back("watch+ " + node.name()); }
    void removedFromStage(DisplayObject& node) override {
        entries.push_back("watch- " + node.name());
    }

    std::vector<std::string> entries;
};

class StageTest : public ::testing::Test {
protected:
    Stage stage;
    NoticeLog log;
    // Declared last because it needs both members above. Members are destroyed in reverse, so the
    // watch ends before the log and the stage go.
    platform::bind::Subscription watch = stage.watch(log);
};

TEST_F(StageTest, SubtreeArrivesParentFirstWithTheWatcherBeforeTheNodesOwnListeners) {
    auto panel = box("panel");
    auto view = box("view");
    auto card = box("card");
    // The subtree is put together off the stage, so that one addChild brings in all three nodes at
    // once.
    view->addChild(card);
    panel->addChild(view);
    for (DisplayObject* node :
         {static_cast<DisplayObject*>(panel.get()), static_cast<DisplayObject*>(view.get()),
          static_cast<DisplayObject*>(card.get())}) {
        log.follow(*node);
    }
    EXPECT_TRUE(log.entries.empty()) << "notices came while off the stage";

    stage.addChild(panel);
    EXPECT_TRUE(card->onStage());
    EXPECT_EQ(card->stage(), &stage);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"watch+ panel", "added panel", "watch+ view",
                                                     "added view", "watch+ card", "added card"}));

    log.entries.clear();
    stage.removeChild(*panel);
    EXPECT_FALSE(card->onStage());
    // Leaving runs parent first too, not in the reverse of the arrival order, and the watcher
    // again hears of each node before the node's own listeners do.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"watch- panel", "removed panel", "watch- view",
                                        "removed view", "watch- card", "removed card"}));
}

TEST_F(StageTest, MovingAnOnStageNodeLeavesAndReenters) {
    auto left = box("left");
    auto right = box("right");
    stage.addChild(left);
    stage.addChild(right);
    auto node = box("node");
    left->addChild(node);
    log.follow(*node);
    // Drops the watcher's entries for building the tree, so that the list holds the move alone.
    log.entries.clear();
    // One call, yet a full departure and a full arrival: listeners that set up on arrival and tidy
    // up on departure stay in balance across a move.
    right->addChild(node);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"watch- node", "removed node", "watch+ node",
                                                     "added node"}));
}

TEST_F(StageTest, NodeTakenOffInsideItsArrivalNoticeKeepsItsChildrenOff) {
    auto panel = box("panel");
    auto child = box("child");
    panel->addChild(child);
    log.follow(*child);
    // The panel leaves while its own arrival is being announced, before its child has been
    // reached. The child must then get neither an arrival nor a departure, from the watcher or
    // from its own events.
    panel->addEventListener(DisplayObject::ADDED_TO_STAGE,
                            [&](Event&) { stage.removeChild(*panel); });
    stage.addChild(panel);
    EXPECT_FALSE(panel->onStage());
    EXPECT_FALSE(child->onStage());
    for (const std::string& entry : log.entries) {
        EXPECT_EQ(entry.find("child"), std::string::npos) << "the child got " << entry;
    }
}

TEST_F(StageTest, NodeRemovedInsideItsOwnCallbackLivesUntilTheFlush) {
    auto button = box("button");
    std::weak_ptr<DisplayObjectContainer> weak = button;
    // Moving the pointer in leaves the tree as the sole owner. The pointer from lock() on the next
    // line dies with its statement, so the reference depends on the stage keeping the node.
    stage.addChild(std::move(button));
    DisplayObject& node = *weak.lock();
    std::string nameAfterRemoval;
    node.addEventListener("click", [&](Event&) {
        node.removeFromParent();
        // Still a valid object: the stage keeps it until the flush.
        nameAfterRemoval = node.name();
    });
    node.dispatchEvent(Event("click"));
    EXPECT_EQ(nameAfterRemoval, "button");
    EXPECT_FALSE(weak.expired());
    // The flush returns how many nodes it let go, here just the button.
    EXPECT_EQ(stage.flushDeferred(), 1u);
    EXPECT_TRUE(weak.expired()) << "the flush did not release the removed node";
}

TEST_F(StageTest, NodesOutlivingTheStageForgetIt) {
    auto kept = box("kept");
    {
        // This stage is destroyed while the child still has an outside owner. The child must lose
        // its parent and stage, or it would keep pointing at a destroyed object.
        Stage shortLived;
        shortLived.addChild(kept);
        EXPECT_TRUE(kept->onStage());
    }
    EXPECT_FALSE(kept->onStage());
    EXPECT_EQ(kept->parent(), nullptr);
}

TEST_F(StageTest, EndedWatchHearsNothing) {
    watch.reset();
    stage.addChild(box("late"));
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
