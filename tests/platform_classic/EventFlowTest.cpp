/*
 * Checks the route of an event through the display tree: down from the stage in the capture phase,
 * then the target, then up again if the event bubbles. The fixture builds a chain of four nodes
 * and gives each a capture and a normal listener that write to one shared list, so the list shows
 * the exact route. Tests dispatch at the button and compare the list, after changing the tree, the
 * event or the listeners. The plain node pointers are valid only while the tree, or a pointer the
 * test holds, owns the nodes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/classic/DisplayObject.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/classic/Stage.h"

namespace {

using platform::classic::Capture;
using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using platform::classic::Stage;
using platform::mvc::Bubbles;
using platform::mvc::Event;

// stage > layer > panel > button, each recording what it hears in one list.
class EventFlowTest : public ::testing::Test {
protected:
    EventFlowTest() {
        // addChild returns a reference to the node it has just taken in. The tree becomes the
        // owner, and the fixture keeps just the address.
        layer = &stage.addChild(named<DisplayObjectContainer>("layer"));
        panel = &layer->addChild(named<DisplayObjectContainer>("panel"));
        button = &panel->addChild(named<DisplayObject>("button"));
        for (DisplayObject* node :
             {static_cast<DisplayObject*>(&stage), static_cast<DisplayObject*>(layer),
              static_cast<DisplayObject*>(panel), button}) {
            // The stage is not given a name, so it gets a fixed label in the record.
            const std::string name = node == &stage ? "stage" : node->name();
            node->addEventListener("request", [this, name](Event&) { heard.push_back(name); });
            node->addEventListener(
                "request", [this, name](Event&) { heard.push_back("capture " + name); },
                Capture::Yes);
        }
    }

    template <typename T>
    static std::shared_ptr<T> named(const std::string& name) {
        auto node = std::make_shared<T>();
        node->setName(name);
        return node;
    }

    Stage stage;
    DisplayObjectContainer* layer = nullptr;
    DisplayObjectContainer* panel = nullptr;
    DisplayObject* button = nullptr;
    std::vector<std::string> heard;
};

TEST_F(EventFlowTest, CapturesDownThenBubblesUpToTheStage) {
    Event event("request");
    EXPECT_TRUE(button->dispatchEvent(event));
    // The button appears once: at the target the normal listener runs, and its capture listener
    // stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"capture stage", "capture layer", "capture panel",
                                               "button", "panel", "layer", "stage"}));
}

TEST_F(EventFlowTest, StoppingAtTheStageCaptureKeepsEveryNodeFromHearingIt) {
    // INT_MAX puts this listener ahead of the fixture's capture listener on the stage, although it
    // was added later. Stopping immediately then silences that one as well as every later node, so
    // the list stays empty.
    stage.addEventListener(
        "request", [](Event& event) { event.stopImmediatePropagation(); }, Capture::Yes, INT_MAX);
    Event event("request");
    // A stopped event makes dispatchEvent return false, where the undisturbed one above returned
    // true.
    EXPECT_FALSE(button->dispatchEvent(event));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(heard.empty()) << "heard by " << heard.front();
}

TEST_F(EventFlowTest, NonBubblingEventStopsAtItsTarget) {
    // Turning bubbling off removes just the way up. The capture phase still runs through all three
    // ancestors.
    Event event("request", {}, {}, Bubbles::No);
    button->dispatchEvent(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"capture stage", "capture layer", "capture panel",
                                               "button"}));
}

TEST_F(EventFlowTest, OffStageNodeReachesOnlyItsOwnBranch) {
    // The returned pointer must be kept: it owns the panel, and through it the button, once the
    // layer has let go.
    auto detached = layer->removeChild(*panel);
    Event event("request");
    button->dispatchEvent(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"capture panel", "button", "panel"}));
}

TEST_F(EventFlowTest, PathIsFixedWhenTheDispatchBegins) {
    // The button's listener takes its panel off the layer: the bubbling still
    // runs through the path it started with, and nothing is freed under it.
    std::weak_ptr<DisplayObject> weakPanel = layer->children().front();
    // Runs after the fixture's listener on the button, being added later at the same priority.
    // Dropping the returned pointer and flushing the stage gives up the other owners, so until the
    // bubbling is over the panel lives through the dispatch itself.
    button->addEventListener("request", [&](Event&) {
        auto removed = layer->removeChild(*panel);
        removed.reset();
        stage.flushDeferred();
    });
    Event event("request");
    button->dispatchEvent(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"capture stage", "capture layer", "capture panel",
                                               "button", "panel", "layer", "stage"}));
    EXPECT_TRUE(weakPanel.expired()) << "the dispatch kept the panel after it ended";
}

TEST_F(EventFlowTest, CaptureListenersAreRemovedByPhase) {
    auto id = panel->addEventListener(
        "other", [this](Event&) { heard.push_back("cap"); }, Capture::Yes);
    EXPECT_TRUE(panel->hasCaptureListener("other"));
    // An id counts only together with its phase: the right id with the wrong phase removes
    // nothing.
    panel->removeEventListener("other", id, Capture::No);
    EXPECT_TRUE(panel->hasCaptureListener("other")) << "removal in the wrong phase took it";
    panel->removeEventListener("other", id, Capture::Yes);
    EXPECT_FALSE(panel->hasCaptureListener("other"));
}

}  // namespace
