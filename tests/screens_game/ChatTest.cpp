/*
 * Runs the in-game chat on a test stage, with a small host in place of the table controls, and
 * checks what is sent and what is shown as bubbles. Lines come in two ways: taps on the bar raise
 * SEND_CHAT_MESSAGE, which the tests listen for, and assigning the game model's chatMessage brings
 * a line from outside. Both end in the same bubble list, newest first, so index 0 is the latest
 * line. The dictionary, and any model values that the chat reads at its start, have to be set
 * before open() puts it on the stage. Time moves only through run(), in seconds.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/controls/TextInput.h"
#include "platform/gpu/TextField.h"
#include "screens/game/chat/ChatMsg.h"
#include "screens/game/chat/DropBox.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/chat/ShowMessages.h"
#include "screens/game/host/ChatHost.h"
#include "ui/controls/GpuButton.h"

namespace {

using frame::core::events::WorldEvent;
using frame::vos::ChatMessageVO;
using screens::game::chat::ChatMsg;
using screens::game::chat::GpuChatView;
using screens::game::chat::PrivateChatView;

// A host that adopts the chat as the table controls do.
class Host : public screens::game::host::ChatHost {
public:
    // The parent is kept by reference, so it has to outlive the host. The fixture declares its
    // parent before its host, which destroys them in the right order.
    explicit Host(platform::gpu::Container& parent) : parent_(parent) {}
    // The node must not be null. It leaves its present parent before joining the frame, and the
    // position is set last, in the frame's coordinates.
    void setChat(std::shared_ptr<platform::gpu::Node> chat) override {
        chat_ = std::move(chat);
        chat_->removeFromParent();
        parent_.addChild(chat_);
        chat_->setPosition(5, 600);
    }
    platform::gpu::Container* chatParent() const override { return &parent_; }
    // This shared pointer keeps the adopted node alive as long as the host, even after it has left
    // the stage.
    std::shared_ptr<platform::gpu::Node> chat_;

private:
    platform::gpu::Container& parent_;
};

class ChatTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        gametest::GameFixture::SetUp();
        // The send button's art: a button without art has no size to tap.
        addArt("GameChatSendButton0000", 80, 60);
        // The chat_ entries are the keys that the predefined lines are sent by; their values are
        // what a bubble shows.
        dictionary = {{"default_chat_message", "Say something"},
                      {"send", "Send"},
                      {"chat_hi", "Hi there!"},
                      {"chat_gg", "Good game"}};
        parent = platform::gpu::Container::create("frame");
        gpuRoot->addChild(parent);
        host = std::make_unique<Host>(*parent);
    }
    // The chat leaves the stage and is released while the base fixture still stands. The parent
    // check covers a test that has already removed the chat itself.
    void TearDown() override {
        if (chat && chat->parent() != nullptr) {
            chat->removeFromParent();
        }
        chat.reset();
        gametest::GameFixture::TearDown();
    }
    // The returned view belongs to the chat controller, so the reference is good only while the
    // chat stays on the stage. Model values meant for the chat's start are set before this call.
    GpuChatView& open(bool predefined) {
        chat = std::make_shared<PrivateChatView>(*host, predefined);
        stage.addChild(chat);
        return *chat->view();
    }
    frame::models::GameModel& model() { return *core->gameModel(); }

    std::shared_ptr<platform::gpu::Container> parent;
    std::unique_ptr<Host> host;
    std::shared_ptr<PrivateChatView> chat;
};

TEST_F(ChatTest, FreeTextIsTrimmedSentOnceAndShownAsThePlayersBubble) {
    GpuChatView& bar = open(false);
    std::vector<std::string> sent;
    subscriptions.add(core->listen(WorldEvent::SEND_CHAT_MESSAGE, [&](platform::mvc::Event& event) {
        sent.push_back(*event.dataAs<std::string>());
    }));
    bar.msgTxt()->setText("   ");
    tap(*bar.sendBtn());
    EXPECT_TRUE(sent.empty()) << "a blank line was sent";

    run(1.1);
    bar.msgTxt()->setText("  hello  ");
    tap(*bar.sendBtn());
    // The exact list proves two things at once: the spaces around the word are gone, and one tap
    // sent one message.
    ASSERT_EQ(sent, std::vector<std::string>{"hello"});
    EXPECT_EQ(bar.msgTxt()->text(), "");
    EXPECT_TRUE(bar.promptShown());
    ASSERT_EQ(bar.showMsg()->msgViews().size(), 1u);
    EXPECT_EQ(bar.showMsg()->msgViews()[0]->type(), ChatMsg::PLAYER);
    EXPECT_EQ(bar.showMsg()->msgViews()[0]->text()->text(), "hello");
    // The lock is checked twice, straight after the send and 0.6 s later, just past its 500 ms.
    EXPECT_TRUE(bar.locked());
    run(0.6);
    EXPECT_FALSE(bar.locked()) << "the send lock outlived 500 ms";
    EXPECT_EQ(bar.msgTxt()->maxChars(), GpuChatView::MAX_CHARS);
}

TEST_F(ChatTest, TheSixthBubblePushesOutTheOldestAndFadedOnesStillCount) {
    GpuChatView& bar = open(false);
    for (int i = 0; i < 5; ++i) {
        model().chatMessage =
            std::make_shared<ChatMessageVO>(ChatMessageVO::OPPONENT, "line " + std::to_string(i));
    }
    // Four seconds outlast the 3.5 s a bubble stays visible, yet all five must remain in the list:
    // fading hides a bubble but does not free its place.
    run(4);
    // This is a reference to the live list, so the checks after the sixth line see the new order
    // without fetching it again.
    const auto& bubbles = bar.showMsg()->msgViews();
    ASSERT_EQ(bubbles.size(), 5u);
    EXPECT_FLOAT_EQ(bubbles[4]->alpha(), 0) << "a bubble is still visible 3.5 s after it came";
    auto oldest = bubbles[4];
    model().chatMessage = std::make_shared<ChatMessageVO>(ChatMessageVO::SYSTEM, "line 5");
    ASSERT_EQ(bubbles.size(), 5u);
    EXPECT_TRUE(oldest->isDestroyed()) << "the oldest bubble was not removed";
    EXPECT_EQ(bubbles[0]->text()->text(), "line 5");
    // Bubbles rise over time, and y grows downwards: the newest goes above zero, and the one
    // before it stands higher still, with a smaller y.
    run(0.3);
    EXPECT_LT(bubbles[0]->y(), 0) << "the new bubble did not rise";
    EXPECT_LT(bubbles[1]->y(), bubbles[0]->y());
}

TEST_F(ChatTest, ALineFromOutsideIsCutToFiftyCharactersAndShownAsPlainText) {
    GpuChatView& bar = open(false);
    std::string longLine;
    // Sixty characters of two bytes make 120 bytes. Cut to fifty characters, 100 bytes remain; a
    // cut that counted bytes would leave 50, or 25 characters.
    for (int i = 0; i < 60; ++i) {
        longLine += "\xC3\xA9";  // two bytes a character
    }
    model().chatMessage = std::make_shared<ChatMessageVO>(ChatMessageVO::OPPONENT, longLine);
    ASSERT_EQ(bar.showMsg()->msgViews().size(), 1u);
    EXPECT_EQ(bar.showMsg()->msgViews()[0]->text()->text().size(), 100u);
    EXPECT_EQ(ChatMsg::cut("abc", 2), "ab");
    EXPECT_EQ(ChatMsg::cut("abc", 50), "abc");

    // At 33 characters this line is under the limit, so the cut leaves it whole and a difference
    // could come only from the markup being interpreted.
    const std::string markup = "<b>big</b> &amp; <font size='99'>";
    model().chatMessage = std::make_shared<ChatMessageVO>(ChatMessageVO::OPPONENT, markup);
    ASSERT_EQ(bar.showMsg()->msgViews().size(), 2u);
    EXPECT_EQ(bar.showMsg()->msgViews()[0]->text()->text(), markup)
        << "markup in a line was not shown as it is";
}

TEST_F(ChatTest, APredefinedLineSendsItsKeyShowsItsTranslationAndClosesTheList) {
    // The lines are set before the chat opens, and the list's buttons follow their order, so
    // button 1 below is chat_gg.
    model().chatMessages = std::vector<std::string>{"chat_hi", "chat_gg"};
    GpuChatView& bar = open(true);
    EXPECT_FALSE(bar.sendBtn()->enable()) << "send is on in a tournament";
    ASSERT_NE(bar.dropBox(), nullptr);
    // The shift is the list's distance from its open place: zero means open, above zero means
    // closed. The 0.3 s runs give it time to slide.
    EXPECT_GT(bar.dropBox()->shift(), 0) << "the list starts open";
    tap(*bar.plusBtn());
    run(0.3);
    EXPECT_FLOAT_EQ(bar.dropBox()->shift(), 0) << "a tap on the bar did not open the list";

    std::vector<std::string> sent;
    subscriptions.add(core->listen(WorldEvent::SEND_CHAT_MESSAGE, [&](platform::mvc::Event& event) {
        sent.push_back(*event.dataAs<std::string>());
    }));
    tap(*bar.dropBox()->buttons()[1]);
    // The key goes out, while the player's own bubble shows the dictionary's text for it. Sending
    // the translated text would fail here.
    EXPECT_EQ(sent, std::vector<std::string>{"chat_gg"});
    ASSERT_EQ(bar.showMsg()->msgViews().size(), 1u);
    EXPECT_EQ(bar.showMsg()->msgViews()[0]->text()->text(), "Good game");
    run(0.3);
    EXPECT_GT(bar.dropBox()->shift(), 0) << "the list stayed open after a pick";
}

TEST_F(ChatTest, TheLatestLineBeforeTheChatStartsIsItsFirstBubble) {
    // The line is set while no chat exists to hear the change, so the bubble can come only from
    // the chat reading the model when it starts.
    model().chatMessage = std::make_shared<ChatMessageVO>(ChatMessageVO::OPPONENT, "early");
    GpuChatView& bar = open(false);
    ASSERT_EQ(bar.showMsg()->msgViews().size(), 1u);
    EXPECT_EQ(bar.showMsg()->msgViews()[0]->text()->text(), "early");
    chat->removeFromParent();
    // Removal is completed in the deferred work, so the view is gone only after this flush. The
    // fixture still holds the controller, which makes the check on its view possible.
    stage.flushDeferred();
    EXPECT_EQ(chat->view(), nullptr) << "the chat's view outlived its controller";
    // The assignment is itself the test: a chat still listening to the model would now try to show
    // a line with no view left.
    model().chatMessage = std::make_shared<ChatMessageVO>(ChatMessageVO::OPPONENT, "late");
}

}  // namespace
