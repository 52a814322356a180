/*
 * Checks how a container keeps, orders, moves and releases its children, and which calls it
 * refuses. Trees are built from small named nodes, and the child names read from bottom to top
 * stand for the state of the container. Ownership is shared: the container holds its children
 * through shared pointers, while parent() is compared as a plain address. Most of these trees are
 * not on a stage, so a removed child is handed straight back to the caller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/classic/DisplayObject.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/classic/Stage.h"

namespace {

using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using platform::classic::Stage;

std::shared_ptr<DisplayObject> leaf(const std::string& name) {
    auto node = std::make_shared<DisplayObject>();
    node->setName(name);
    return node;
}

std::shared_ptr<DisplayObjectContainer> box(const std::string& name) {
    auto node = std::make_shared<DisplayObjectContainer>();
    node->setName(name);
    return node;
}

// Index 0 is the bottom of the stack, so the names come out in the order back to front.
std::vector<std::string> childNames(const DisplayObjectContainer& container) {
    std::vector<std::string> names;
    for (const auto& child : container.children()) {
        names.push_back(child->name());
    }
    return names;
}

TEST(DisplayTree, KeepsChildrenInOrderBottomToTop) {
    auto root = box("root");
    root->addChild(leaf("a"));
    root->addChild(leaf("c"));
    root->addChildAt(leaf("b"), 1);
    root->addChildAt(leaf("bottom"), 0);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"bottom", "a", "b", "c"}));

    // The reference stays valid through the reordering below because the node stays in the
    // container, which owns it.
    DisplayObject& c = *root->getChildByName("c");
    // The index is the place in the finished list: 0 turns bottom, a, b, c into c, bottom, a, b,
    // and 3 then puts c last again.
    root->setChildIndex(c, 0);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"c", "bottom", "a", "b"}));
    root->setChildIndex(c, 3);
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"bottom", "a", "b", "c"}));
    EXPECT_EQ(root->getChildIndex(c), 3u);
    EXPECT_EQ(&root->getChildAt(3), &c);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);

    // Adding a present child again moves it to the top.
    root->addChild(root->children().front());
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"a", "b", "c", "bottom"}));
}

TEST(DisplayTree, RemovalHandsBackOwnership) {
    auto root = box("root");
    root->addChild(leaf("a"));
    // A weak pointer does not keep the node alive, so it expires only if the caller's pointer was
    // the last owner after the removal.
    std::weak_ptr<DisplayObject> weak = root->children().front();
    std::shared_ptr<DisplayObject> removed = root->removeChildAt(0);
    EXPECT_EQ(removed->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 0u);
    removed.reset();
    EXPECT_TRUE(weak.expired()) << "an off-stage container kept a removed child";
}

TEST(DisplayTree, RejectsInvalidChildOperations) {
    auto root = box("root");
    auto inner = box("inner");
    root->addChild(inner);
    auto stranger = leaf("stranger");
    Stage stage;

    EXPECT_THROW(root->addChild(std::shared_ptr<DisplayObject>()), std::invalid_argument);
    // root already holds inner, so this would make root its own descendant. The next line tries
    // the shortest such loop, a node inside itself.
    EXPECT_THROW(inner->addChild(root), std::invalid_argument) << "a cycle was accepted";
    EXPECT_THROW(root->addChild(root), std::invalid_argument);
    EXPECT_THROW(root->addChildAt(leaf("x"), 5), std::out_of_range);
    EXPECT_THROW(root->removeChild(*stranger), std::invalid_argument);
    EXPECT_THROW(root->removeChildAt(3), std::out_of_range);
    EXPECT_THROW((void)root->getChildAt(1), std::out_of_range);
    // With one child the only valid index is 0. An index equal to the child count is refused here
    // and by getChildAt above.
    EXPECT_THROW(root->setChildIndex(*inner, 1), std::out_of_range);
    // The stage lives on the stack, so the shared pointer gets a deleter that does nothing.
    // Without it, dropping the pointer would delete a local variable.
    EXPECT_THROW(root->addChild(std::shared_ptr<Stage>(&stage, [](Stage*) {})),
                 std::invalid_argument);
    // Every refused call must leave the container as it was, with inner still its one child.
    EXPECT_EQ(childNames(*root), (std::vector<std::string>{"inner"}));
}

TEST(DisplayTree, AddingAChildOfAnotherContainerMovesIt) {
    auto first = box("first");
    auto second = box("second");
    auto child = leaf("child");
    first->addChild(child);
    // No removal from first is needed: adding takes the child out of its old parent, so a node has
    // one parent at a time.
    second->addChild(child);
    EXPECT_EQ(first->numChildren(), 0u);
    EXPECT_EQ(child->parent(), second.get());
    EXPECT_TRUE(second->contains(*child));
    EXPECT_FALSE(first->contains(*child));
}

TEST(DisplayTree, MouseInertFlags) {
    auto panel = box("panel");
    // Both flags start out true and are stored separately, so each is set and read back by itself.
    EXPECT_TRUE(panel->mouseEnabled());
    EXPECT_TRUE(panel->mouseChildren());
    panel->setMouseEnabled(false);
    panel->setMouseChildren(false);
    EXPECT_FALSE(panel->mouseEnabled());
    EXPECT_FALSE(panel->mouseChildren());
}

}  // namespace
