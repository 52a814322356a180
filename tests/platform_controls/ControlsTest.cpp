/*
 * Drives the controls the way a user would: touches go in through a stage, and the tests read back
 * scroll positions, focus, text, selection and recognised swipes. Image loading runs against a
 * fake HTTP client and a fake decoder, with the loader moved on by explicit polls. Swipe timing
 * comes from a manual clock, so speeds are exact. Text input focus and its hooks are static,
 * shared by all inputs, so tests that set hooks clear them before they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/RemoteImageLoader.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/SpinnerList.h"
#include "platform/controls/TextInput.h"
#include "platform/gesture/SwipeRecognizer.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/runtime/Clock.h"

namespace platform::controls {
namespace {

using gpu::Point;
using gpu::TouchPhase;

class ControlsTest : public ::testing::Test {
protected:
    // Sends the moves in equal steps, the last one landing exactly on the end point because t is
    // then 1. From 90 to 10 in four steps, the moves are at 70, 50, 30 and 10.
    void drag(Point from, Point to, int steps = 4) {
        stage->touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            stage->touch(TouchPhase::Moved,
                         {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        stage->touch(TouchPhase::Ended, to);
    }
    void tap(Point at) {
        stage->touch(TouchPhase::Began, at);
        stage->touch(TouchPhase::Ended, at);
    }
    std::shared_ptr<gpu::Stage> stage = gpu::Stage::create(768, 768);
};

// The content is 400 high in a view of 100, which leaves a range of 300. Dragging up by 80 scrolls
// to 80 and shifts the content to -80. The next drag asks for 790 more and stops at 300, and the
// last goes back 590 and stops at 0.
TEST_F(ControlsTest, DraggingScrollsTheContentWithinItsRange) {
    auto scroller = ScrollContainer::create(200, 100);
    scroller->content().addChild(gpu::Quad::create(200, 400));
    stage->addChild(scroller);
    EXPECT_EQ(scroller->maxVerticalScrollPosition(), 300);
    int scrolls = 0;
    scroller->onScroll([&scrolls] { ++scrolls; });
    drag({50, 90}, {50, 10});
    EXPECT_FLOAT_EQ(scroller->verticalScrollPosition(), 80);
    EXPECT_FLOAT_EQ(scroller->content().y(), -80);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0) << "content as wide as the view scrolled";
    EXPECT_GT(scrolls, 0);
    drag({50, 90}, {50, -700});
    EXPECT_FLOAT_EQ(scroller->verticalScrollPosition(), 300);
    drag({50, 10}, {50, 600});
    EXPECT_FLOAT_EQ(scroller->verticalScrollPosition(), 0);
    EXPECT_FALSE(scroller->isDragging());
}

TEST_F(ControlsTest, AScrollContainerClipsWhatLiesOutsideIt) {
    auto scroller = ScrollContainer::create(200, 100);
    auto far = gpu::Quad::create(50, 50);
    // The quad spans 300 to 350 in the content, so a touch at 310 falls on it but below the view,
    // which is only 100 high.
    far->setY(300);
    scroller->content().addChild(far);
    stage->addChild(scroller);
    EXPECT_EQ(stage->hitTestStage({10, 310}), nullptr) << "a clipped child took a touch";
    scroller->scrollToPosition(0, 260);
    EXPECT_EQ(stage->hitTestStage({10, 50}), far.get());
}

TEST_F(ControlsTest, TextInputTakesOneLineUpToItsLimitOnlyWhileFocused) {
    int starts = 0;
    int stops = 0;
    TextInput::setTextInputHooks([&starts] { ++starts; }, [&stops] { ++stops; });
    auto input = TextInput::create(200, 30);
    stage->addChild(input);
    input->setMaxChars(5);
    input->insertText("ignored");
    EXPECT_EQ(input->text(), "") << "text arrived without the focus";
    tap({10, 10});
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(TextInput::focused(), input.get());
    EXPECT_EQ(starts, 1);
    // The limit counts characters, not bytes: the newline is dropped and five characters are kept,
    // although the accented one takes two bytes in UTF-8.
    input->insertText("h\u00e9\nllo world");
    EXPECT_EQ(input->text(), "h\u00e9llo");
    input->deleteBackward();
    input->deleteBackward();
    input->deleteBackward();
    input->deleteBackward();
    EXPECT_EQ(input->text(), "h") << "a backspace cut a character in half";
    // Text set from code passes through the same filter: both line break characters go, and then
    // the first five characters stay.
    input->setText("line\r\nbreak");
    EXPECT_EQ(input->text(), "lineb");
    input->setFocus(false);
    EXPECT_EQ(stops, 1);
    // The hooks refer to local counters and outlive this test, so they have to be cleared before
    // the counters go out of scope.
    TextInput::setTextInputHooks({}, {});
}

TEST_F(ControlsTest, TextInputShowsPromptAndHidesPasswords) {
    auto input = TextInput::create(200, 30);
    input->setPrompt("Type here");
    // The field holds what is displayed, prompt or asterisks, while text() holds the real content.
    EXPECT_EQ(input->field().text(), "Type here");
    int changes = 0;
    int enters = 0;
    input->onChange([&changes] { ++changes; });
    input->onEnter([&enters] { ++enters; });
    input->setDisplayAsPassword(true);
    input->setText("secret");
    EXPECT_EQ(input->field().text(), "******");
    input->setText("secret");
    EXPECT_EQ(changes, 1) << "the same text announced a change";
    input->submit();
    EXPECT_EQ(enters, 0) << "enter without the focus";
    input->setFocus(true);
    input->submit();
    EXPECT_EQ(enters, 1);
    // This is the only owner, since the input was not added to the stage, so the reset destroys it
    // while it has the focus.
    input.reset();
    EXPECT_EQ(TextInput::focused(), nullptr) << "a destroyed input kept the focus";
}

TEST_F(ControlsTest, TextInputHearsItsFocusLeaveByATouchElsewhereOrAnotherInput) {
    int stops = 0;
    TextInput::setTextInputHooks([] {}, [&stops] { ++stops; });
    auto first = TextInput::create(200, 30);
    auto second = TextInput::create(200, 30);
    second->setY(100);
    // The inputs cover heights 0 to 30 and 100 to 130, and this quad 300 to 400. The taps below
    // are placed to hit one of the three.
    auto elsewhere = gpu::Quad::create(200, 100, 0x336699);
    elsewhere->setY(300);
    stage->addChild(first);
    stage->addChild(second);
    stage->addChild(elsewhere);
    std::vector<std::string> notices;
    first->onFocusIn([&notices] { notices.push_back("first in"); });
    first->onFocusOut([&notices] { notices.push_back("first out"); });
    second->onFocusIn([&notices] { notices.push_back("second in"); });
    second->onFocusOut([&notices] { notices.push_back("second out"); });

    tap({10, 10});
    tap({10, 15});
    EXPECT_TRUE(first->hasFocus()) << "a touch on the focused input took its focus";
    // Focus passes straight from one input to the other: the first hears its loss before the
    // second hears its gain, and the stop hook stays silent because text input goes on.
    second->setFocus(true);
    EXPECT_FALSE(first->hasFocus());
    EXPECT_EQ(stops, 0) << "moving the focus between inputs stopped the text input";
    tap({10, 110});
    EXPECT_TRUE(second->hasFocus());
    tap({10, 350});
    EXPECT_EQ(TextInput::focused(), nullptr) << "a touch elsewhere kept the focus";
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(notices,
              (std::vector<std::string>{"first in", "first out", "second in", "second out"}));
    TextInput::setTextInputHooks({}, {});
}

TEST_F(ControlsTest, TextInputShowsACompositionUntilItIsCommitted) {
    auto input = TextInput::create(200, 30);
    stage->addChild(input);
    input->setMaxChars(3);
    input->setPrompt("Type here");
    // A composition is text still being put together by an input method. It appears in the field
    // after the committed text but is not part of text(), and it is ignored without the focus.
    input->setComposition("ka");
    EXPECT_EQ(input->field().text(), "Type here") << "a composition without the focus";
    input->setFocus(true);
    input->setText("ab");
    input->setComposition("ka");
    EXPECT_EQ(input->text(), "ab");
    // Four characters are displayed despite the limit of three, because the limit applies only on
    // commit.
    EXPECT_EQ(input->field().text(), "abka");
    input->deleteBackward();
    EXPECT_EQ(input->text(), "ab") << "Backspace edited the text under a composition";
    // The commit replaces the composition. With two of three characters used, only the first of
    // the two inserted ones fits.
    input->insertText("\u304b\u304b");
    EXPECT_EQ(input->composition(), "");
    EXPECT_EQ(input->text(), "ab\u304b") << "the commit ignored the limit";
    EXPECT_EQ(input->field().text(), "ab\u304b");
    input->setComposition("x");
    input->setFocus(false);
    EXPECT_EQ(input->field().text(), "ab\u304b") << "the composition outlived the focus";
}

TEST_F(ControlsTest, SpinnerSettlesOnTheNearestItemAndStopsAtTheEnds) {
    // Rows are 40 high and three are visible. The selected item sits in the middle row, so with
    // the first item selected the row above it is empty.
    auto spinner = SpinnerList::create(100, 40, 3);
    stage->addChild(spinner);
    spinner->setItems({"a", "b", "c", "d", "e"});
    EXPECT_EQ(spinner->selectedIndex(), 0);
    EXPECT_EQ(spinner->rowText(0), "");
    EXPECT_EQ(spinner->rowText(1), "a");
    EXPECT_EQ(spinner->rowText(2), "b");
    int changes = 0;
    spinner->onChange([&changes] { ++changes; });
    // 90 / 40 is 2.25, which settles on index 2. Passing over "b" announces nothing, so there is
    // one change for the whole drag.
    drag({50, 100}, {50, 10});  // up by 90: two and a quarter items
    EXPECT_EQ(spinner->selectedIndex(), 2);
    EXPECT_EQ(*spinner->selectedItem(), "c");
    EXPECT_EQ(spinner->rowText(1), "c");
    EXPECT_EQ(changes, 1);
    drag({50, 10}, {50, 700});
    EXPECT_EQ(spinner->selectedIndex(), 0) << "dragged past the first item";
    // An index past the end is clamped to the last item. An empty list has no selection, shown as
    // -1 and a null item.
    spinner->setSelectedIndex(99);
    EXPECT_EQ(spinner->selectedIndex(), 4);
    spinner->setItems({"x"});
    EXPECT_EQ(spinner->selectedIndex(), 0);
    spinner->setItems({});
    EXPECT_EQ(spinner->selectedIndex(), -1);
    EXPECT_EQ(spinner->selectedItem(), nullptr);
}

class RemoteImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        loader::BulkLoaderSetup setup;
        setup.http = &http;
        // Only the bytes "PNG" decode, to a 4 by 2 picture. Any other reply stands for a download
        // that succeeds but is not an image.
        setup.decodeImage = [](const std::string& bytes) -> std::shared_ptr<gpu::TextureSource> {
            if (bytes != "PNG")
                return nullptr;
            return std::make_shared<gpu::TextureSource>(4, 2, std::vector<std::uint32_t>(8, 0));
        };
        bulk = std::make_unique<loader::BulkLoader>(setup);
    }
    // The loader keeps a pointer to this client, so the client is declared first and destroyed
    // last.
    http::FakeHttpClient http;
    std::unique_ptr<loader::BulkLoader> bulk;
};

TEST_F(RemoteImageLoaderTest, ShowsThePictureStretchedToItsSize) {
    auto image = RemoteImageLoader::create(*bulk, 100, 100);
    int completions = 0;
    image->onComplete([&completions] { ++completions; });
    image->setSource("https://photos.test/u1.jpg");
    // The request goes out during the poll. The reply is then handled at once, with no further
    // poll before the picture is loaded.
    bulk->poll();
    ASSERT_EQ(http.sent().size(), 1u);
    http.replyOk(http.sent()[0].id, "PNG");
    ASSERT_TRUE(image->isLoaded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(image->image()->width(), 100);
    EXPECT_EQ(bulk->itemCount(), 0u) << "the finished item stayed in the loader";
}

TEST_F(RemoteImageLoaderTest, AFailedOrRefusedPictureReportsAFailure) {
    auto image = RemoteImageLoader::create(*bulk, 100, 100);
    int failures = 0;
    image->onFailed([&failures] { ++failures; });
    // A source that is not a web address fails without a request being sent.
    image->setSource("file:///etc/passwd");
    bulk->poll();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(http.sent().empty());
    image->setSource("https://photos.test/u1.jpg");
    bulk->poll();
    // The status is 200, so this failure comes from the decoder returning null.
    http.replyOk(http.sent()[0].id, "HTML", 200);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(image->isLoaded());
}

TEST_F(RemoteImageLoaderTest, ANewSourceOrDestructionCancelsTheLoad) {
    auto image = RemoteImageLoader::create(*bulk, 100, 100);
    image->setSource("https://photos.test/a.jpg");
    bulk->poll();
    image->setSource("https://photos.test/b.jpg");
    // The fake client returns false when the request it should answer is no longer pending.
    EXPECT_FALSE(http.reply(http.sent()[0].id, {})) << "the first download was not cancelled";
    bulk->poll();
    image.reset();
    EXPECT_EQ(http.pendingCount(), 0u);
    EXPECT_EQ(bulk->itemCount(), 0u);
}

// Adds a quad that fills the stage to take the touches, and a recogniser listening on it that
// collects each swipe for the tests to inspect.
class SwipeTest : public ControlsTest {
protected:
    void SetUp() override {
        area = gpu::Quad::create(768, 768);
        stage->addChild(area);
        recognizer = std::make_unique<gesture::SwipeRecognizer>(*area, clock);
        recognizer->onSwipe([this](const gesture::Swipe& swipe) { swipes.push_back(swipe); });
    }
    // The clock moves between the press and the single move, so the stroke lasts exactly the given
    // number of milliseconds.
    void swipe(Point from, Point to, std::int64_t ms) {
        stage->touch(TouchPhase::Began, from);
        clock.advance(ms);
        stage->touch(TouchPhase::Moved, to);
        stage->touch(TouchPhase::Ended, to);
    }
    runtime::ManualClock clock;
    std::shared_ptr<gpu::Quad> area;
    std::unique_ptr<gesture::SwipeRecognizer> recognizer;
    std::vector<gesture::Swipe> swipes;
};

TEST_F(SwipeTest, AQuickStraightStrokeIsASwipeInItsDirection) {
    swipe({400, 300}, {200, 320}, 200);
    swipe({100, 300}, {300, 300}, 200);
    swipe({300, 500}, {310, 300}, 100);
    ASSERT_EQ(swipes.size(), 3u);
    EXPECT_EQ(swipes[0].direction, gesture::SwipeDirection::Left);
    // The distance is measured along the main axis: the 20 of vertical drift is left out. 200 in
    // 200 ms gives a velocity of 1000 per second.
    EXPECT_FLOAT_EQ(swipes[0].distance, 200);
    EXPECT_FLOAT_EQ(swipes[0].velocity, 1000);
    EXPECT_EQ(swipes[1].direction, gesture::SwipeDirection::Right);
    EXPECT_EQ(swipes[2].direction, gesture::SwipeDirection::Up);
}

TEST_F(SwipeTest, SlowShortOrDiagonalStrokesAreNotSwipes) {
    // One stroke for each reason: 200 in two seconds is slow, 20 is short, and 150 both ways has
    // no main direction.
    swipe({400, 300}, {200, 300}, 2000);
    swipe({400, 300}, {380, 300}, 50);
    swipe({400, 400}, {250, 250}, 100);
    EXPECT_TRUE(swipes.empty());
    recognizer->setEnabled(false);
    swipe({400, 300}, {100, 300}, 100);
    EXPECT_TRUE(swipes.empty()) << "a disabled recogniser reported a swipe";
}

}  // namespace
}  // namespace platform::controls
