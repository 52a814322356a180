// The head-to-head relay: the room requests, the move and turn reports, chat
// both ways and the opponent watcher's replay and result steps.
#include "online_match/MatchFixture.h"

#include "engine/table/CardVO.h"
#include "frame/core/events/GamePayloads.h"
#include "online/relay/AbstractPvPGameCommand.h"
#include "online/relay/ChatReceiver.h"
#include "online/relay/OpponentWatcher.h"
#include "online/relay/SendChatMessageCommand.h"
#include "online/server/PrivateMessage.h"

#include <optional>

namespace {

using engine::table::CardVO;
using frame::core::events::WorldEvent;
using match_test::json;
using match_test::MatchFixture;
using online::relay::OpponentWatcher;

// Each card becomes its value code followed by its suit code, all joined by commas with no comma
// at the end. Ten of clubs gives 10,2 and ace of hearts 14,0, so the ace counts as 14 here, not as
// 1.
TEST(CardsSequence, EncodesValueAndSuitCodesInOrder) {
    EXPECT_EQ(online::relay::AbstractPvPGameCommand::encode(
                  {CardVO::create(CardVO::TEN, CardVO::CLUBS),
                   CardVO::create(CardVO::ACE, CardVO::HEARTS)}),
              "10,2,14,0");
    EXPECT_EQ(online::relay::AbstractPvPGameCommand::encode({}), "");
}

// The 21 numbers are read as rows of 7, one row for the line that was said and one column for each
// possible answer. In row 0 the sums run 0.1, 0.3, 0.4, so a draw of exactly 0.3 stops at answer
// 1: reaching the draw is enough. Row 1 adds up to 0.3, so 0.31 finds no answer and gives -1, as
// does row 7, which lies past the end of the matrix.
TEST(ChatMatrix, PicksTheFirstAnswerWhoseRunningSumReachesTheDraw) {
    const std::string matrix =
        "0.1,0.2,0.1,0.2,0.1,0.2,0.1,0.3,0,0,0,0,0,0,0.1,0,0.1,0.1,0,0.1,0.2";
    struct Case {
        std::size_t line;
        double r;
        int answer;
    } cases[] = {{0, 0.1, 0}, {0, 0.3, 1}, {0, 0.4, 2}, {1, 0.3, 0}, {1, 0.31, -1}, {7, 0.1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(online::relay::SendChatMessageCommand::pickAnswer(matrix, 7, c.line, c.r),
                  c.answer)
            << "line " << c.line << " r " << c.r;
    }
}

// Adds a dealt pair of tables and a human opponent to the match fixture. The two helpers are
// separate because several cases depend on being without a room, or set the room up halfway
// through.
class Relay : public MatchFixture {
protected:
    // A dealt table for the player and its copy for the opponent.
    void deal() {
        // The reset has to run before the clone, as the opponent's table is copied from the
        // player's dealt one. Both then start with the same cards.
        raise("GameEvent::Reset", frame::core::events::ResetGameData{77, true, false});
        model.opponentTableModel = model.playerTableModel.get()->clone();
    }
    // Sender 4 and room 9 are the values humanRoom() puts in the model, so a line built here
    // passes the sender and room checks. The cases that expect a drop build their message by hand
    // with one of the two changed.
    static online::server::PrivateMessage fromOpponent(std::string text) {
        return {std::move(text), 4, "4", 9};
    }
    void humanRoom(int room = 9) {
        model.pvp = true;
        model.isVirtual = false;
        model.roomId = room;
        model.opponentId = 4;
    }
};

// humanRoom() is left out on purpose. With no room there is nobody to answer the request, so the
// continuation has to run within the raise itself, or the deal would wait for an answer that can't
// come.
TEST_F(Relay, RoomRequestsWithoutARoomRunTheContinuationAndSendNothing) {
    deal();
    bool done = false;
    raise(WorldEvent::SEND_CARDS_SEQUENCE,
          model.playerTableModel.get()->hiddenCardsDeck.get()->sliceCards(), [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(room.sent.empty());
}

TEST_F(Relay, TheDealsContinuationWaitsForAnOkFromTheRoom) {
    deal();
    humanRoom();
    int done = 0;
    auto cards = model.playerTableModel.get()->hiddenCardsDeck.get()->sliceCards();
    // The counter, rather than a flag, also shows a continuation that runs twice. It stays at 0
    // after the send and moves to 1 when the room's answer arrives.
    raise(WorldEvent::SEND_CARDS_SEQUENCE, cards, [&] { ++done; });
    ASSERT_EQ(room.sent.size(), 1u);
    EXPECT_EQ(room.sent[0].roomId, 9);
    EXPECT_EQ(done, 0);
    transport.answer("cardsSequence", json::object());
    EXPECT_EQ(done, 1);

    // The second request starts with the counter at 1, so an error answer that still ran the
    // continuation would show as 2. The failure ends in an alert instead.
    raise(WorldEvent::SEND_CARDS_SEQUENCE, cards, [&] { ++done; });
    transport.answer("cardsSequence", "room closed", "error");
    EXPECT_EQ(done, 1) << "an error answer must stop the deal";
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"AlertPanel"}));
}

TEST_F(Relay, MovesAreTrackedAndOnlyAHumanGamesFoundationMovesAreSent) {
    deal();
    auto& table = *model.playerTableModel.get();
    auto column = table.table1.get();
    auto card = column->getLastCard();
    // Every call names the same captured card and source column, so the three steps differ just in
    // the target and in the state of the model.
    auto move = [&](engine::table::DeckPtr target) {
        raise(WorldEvent::SEND_MOVE,
              frame::core::events::SendMoveData{column, target, {card}, false});
    };
    // Against a bot: tracked without a record, nothing sent.
    model.isVirtual = true;
    move(table.foundation1.get());
    ASSERT_TRUE(last(WorldEvent::TRACK_GAME_MOVE));
    // Against a bot the tracking event is raised with no data at all, while the same kind of move
    // against a human carries a record. A listener therefore has to cope with both forms.
    EXPECT_FALSE(last(WorldEvent::TRACK_GAME_MOVE)->data.has_value());
    EXPECT_TRUE(room.sent.empty());

    humanRoom();
    move(table.table2.get());
    EXPECT_TRUE(last(WorldEvent::TRACK_GAME_MOVE)->record());
    EXPECT_TRUE(room.sent.empty()) << "a move between columns is not relayed";

    // The point tables are keyed by the card's value written as text. Whatever card was dealt, it
    // is worth 5 base and 2 extra points, which gives the scoreAdded of 7 checked below.
    model.basePoints =
        frame::models::GameModel::PointTable{{{std::to_string(card->value.get()), 5.0}}};
    model.extraPoints =
        frame::models::GameModel::PointTable{{{std::to_string(card->value.get()), 2.0}}};
    model.playerScore = 40;
    move(table.foundation1.get());
    ASSERT_EQ(room.sent.size(), 1u);
    EXPECT_EQ(room.sent[0].kind, "object");
    EXPECT_EQ(room.sent[0].command, "move");
    const json& batch = room.sent[0].params["batch"];
    ASSERT_EQ(batch.size(), 1u);
    // Piles travel as numbers: table1 is 2 and foundation1 is 9, the same numbering that moveOf()
    // uses for the opposite direction. Changing it on one side would make the mirror replay moves
    // on the wrong piles.
    EXPECT_EQ(batch[0]["from"], 2);
    EXPECT_EQ(batch[0]["to"], 9);
    // The score is the model's 40 as it stood, without the 7 points of this move; those travel
    // separately in scoreAdded.
    EXPECT_EQ(batch[0]["score"], 40);
    EXPECT_EQ(batch[0]["scoreAdded"], 7.0);
    EXPECT_EQ(batch[0]["won"], false);
    EXPECT_EQ(batch[0]["cards"],
              std::to_string(card->value.get()) + "," + std::to_string(card->suit.get()));
}

TEST_F(Relay, TheMoveThatCompletesTheSolitaireIsWonAndCarriesTheBonus) {
    deal();
    humanRoom();
    auto& table = *model.playerTableModel.get();
    // Every card on the foundations, as after the last move.
    engine::table::CardList all;
    // All cards are gathered before any foundation is filled, so the filling can't change the
    // piles while they are being read. Nothing here takes the cards off their old piles.
    for (const auto& deck : table.decks()) {
        for (const auto& c : deck->sliceCards())
            all.push_back(c);
    }
    // Foundation i receives cards 13i to 13i + 12, so foundation index 1 holds cards 13 to 25.
    // They are not sorted by suit or rank, and the move reported next still counts as the
    // completing one.
    for (std::size_t i = 0; i < 4; ++i) {
        auto foundation = table.foundation(i).get();
        for (std::size_t k = i * 13; k < i * 13 + 13; ++k)
            foundation->cards.push_back(all[k]);
    }
    // No point tables are set in this case, so the card itself is worth nothing and the 150 in the
    // batch can come from the completion bonus alone.
    raise(WorldEvent::SEND_MOVE,
          frame::core::events::SendMoveData{
              table.waste.get(), table.foundation4.get(), {all.back()}, false});
    ASSERT_EQ(room.sent.size(), 1u);
    EXPECT_EQ(room.sent[0].params["batch"][0]["won"], true);
    EXPECT_EQ(room.sent[0].params["batch"][0]["scoreAdded"], 150.0) << "only the solitaire bonus";

    // The same move is sent again with one flag changed. It still goes out as a second message,
    // but a full set of foundations no longer makes it a win once the opponent has won.
    model.opponentWon = true;
    raise(WorldEvent::SEND_MOVE,
          frame::core::events::SendMoveData{
              table.waste.get(), table.foundation4.get(), {all.back()}, false});
    EXPECT_EQ(room.sent[1].params["batch"][0]["won"], false) << "the opponent had won first";
}

// The record holds the cards in the encoding shared with the moves, here 14,3 for one card, next
// to the two flags. An empty list would encode to an empty text, so it is turned into an alert
// instead.
TEST_F(Relay, TurnedCardsAreOnlyTrackedAndAnEmptyListRaisesTheAlert) {
    raise(WorldEvent::TURN_CARDS,
          frame::core::events::TurnCardsData{{CardVO::create(14, 3)}, true, true});
    ASSERT_TRUE(last(WorldEvent::TRACK_GAME_TURN_CARDS));
    EXPECT_EQ(*last(WorldEvent::TRACK_GAME_TURN_CARDS)->record(),
              (json{{"cards", "14,3"}, {"value", true}, {"joker", true}}));
    raise(WorldEvent::TURN_CARDS, frame::core::events::TurnCardsData{{}, false, false});
    ASSERT_TRUE(lastPanel());
    EXPECT_EQ((*lastPanel())["message"]["key"], "err_cards_sequence");
    EXPECT_TRUE(room.sent.empty());
}

TEST_F(Relay, ChatGoesToAHumanOpponentAndIsReceivedAsTheOpponentsLine) {
    humanRoom();
    raise(WorldEvent::SEND_CHAT_MESSAGE, std::string("hi there"));
    ASSERT_EQ(room.sent.size(), 1u);
    EXPECT_EQ(room.sent[0].kind, "chat");
    EXPECT_EQ(room.sent[0].command, "hi there");
    // A chat line is addressed to a user and not just to a room: the params hold the opponent's id
    // 4 and the command field holds the text itself.
    EXPECT_EQ(room.sent[0].params, 4);
    EXPECT_EQ(room.sent[0].roomId, 9);

    // The text starts with a known key followed by more words. The key is looked up, which the
    // test localiser shows as the key in brackets, and the rest is thrown away.
    EXPECT_TRUE(online::relay::ChatReceiver::receive(model, fromOpponent("joker_used by Marie")));
    EXPECT_EQ(model.chatMessage.get()->text, "[joker_used]")
        << "only the key's translation is shown";
    EXPECT_EQ(model.chatMessage.get()->type, "opponent");
    // One letter straight after the key makes it a different word, so no translation takes place
    // and the line is shown as typed. A plain prefix comparison would get this wrong.
    EXPECT_TRUE(online::relay::ChatReceiver::receive(model, fromOpponent("joker_usedX")));
    EXPECT_EQ(model.chatMessage.get()->text, "joker_usedX");
}

TEST_F(Relay, OnlyTheOpponentsLinesInTheGameRoomAreShownAsOneShortPlainLine) {
    humanRoom();
    const std::string fifty(50, 'x');
    // "é" is two bytes: the cut falls between characters, never inside one.
    std::string accented;
    // Sixty characters make 120 bytes. The cut at 50 characters keeps 100 bytes, which is why the
    // expected text is the first 100 bytes; a cut at 50 bytes would leave 25 characters.
    for (int i = 0; i < 60; ++i) {
        accented += "\xC3\xA9";
    }
    const std::optional<std::string> dropped;
    struct Case {
        const char* what;
        online::server::PrivateMessage message;
        std::optional<std::string> shown;
    };
    // Every control character turns into one space and runs of spaces are kept, so the tab and the
    // escape in the second line give two spaces before the bracket. Markup is neither removed nor
    // decoded. A line slightly too long is shortened, 54 characters to 50, but one of 5000 is
    // refused altogether.
    const Case cases[] = {
        {"the opponent's line", fromOpponent("hi there"), "hi there"},
        {"another user of the server", {"hi there", 5, "5", 9}, dropped},
        {"the opponent in another room", {"hi there", 4, "4", 8}, dropped},
        {"markup is shown as it is", fromOpponent("<b>big</b> &amp; <font size='99'>"),
         "<b>big</b> &amp; <font size='99'>"},
        {"line breaks and escapes become spaces", fromOpponent("one\ntwo\t\x1b[2J"),
         "one two  [2J"},
        {"a long line is cut to 50 characters", fromOpponent(fifty + "yyyy"), fifty},
        {"characters, not bytes", fromOpponent(accented), accented.substr(0, 100)},
        {"a line over the bound is dropped", fromOpponent(std::string(5000, 'x')), dropped},
        {"an empty line is dropped", fromOpponent(""), dropped},
    };
    for (const Case& c : cases) {
        // The message is cleared before each case. Otherwise a line left by the case before could
        // pass for a shown one, or make a correct drop look like a failure.
        model.chatMessage = nullptr;
        EXPECT_EQ(online::relay::ChatReceiver::receive(model, c.message), c.shown.has_value())
            << c.what;
        if (!c.shown) {
            EXPECT_EQ(model.chatMessage.get(), nullptr) << c.what;
            continue;
        }
        ASSERT_NE(model.chatMessage.get(), nullptr) << c.what;
        EXPECT_EQ(model.chatMessage.get()->text, *c.shown) << c.what;
    }
    // Here the message's room and the model's room are both -1, so comparing the two would accept
    // the line. Having no room must be refused on its own.
    model.roomId = -1;
    EXPECT_FALSE(online::relay::ChatReceiver::receive(model, {"late line", 4, "4", -1}))
        << "a line after the game room was left was shown";
}

TEST_F(Relay, TheBotAnswersAPredefinedLineLater) {
    model.chatMessages = std::vector<std::string>{"chat_hello", "chat_bye"};
    // Two lines give a matrix of two rows by two columns. Row 0 belongs to chat_hello and its sums
    // are 0 and 1, so any draw above 0 picks chat_bye, while a draw of exactly 0 would pick
    // chat_hello.
    model.chatMatrix = std::string("0,1,0.5,0.5");
    model.botChatChance = 1.0;
    random = std::make_shared<frame::core::utils::ScriptedRandomSource>(
        std::vector<double>{0.2, 0.9, 0.0});
    // The injector gets a plain pointer, so the fixture's random member has to keep the scripted
    // source alive, and the mapping has to follow its replacement.
    injector.map<frame::core::utils::RandomSource>(random.get());
    raise(WorldEvent::SEND_CHAT_MESSAGE, std::string("chat_hello"));
    EXPECT_EQ(model.chatMessage.get(), nullptr);
    delayed.advanceSeconds(1.0);
    ASSERT_NE(model.chatMessage.get(), nullptr) << "no bot answer after the delay";
    EXPECT_EQ(model.chatMessage.get()->text, "[chat_bye]");
    EXPECT_TRUE(room.sent.empty());
}

class Watcher : public Relay {
protected:
    // The order matters: the watcher is built over the opponent's table, which exists only after
    // deal(). The fixture keeps its own reference next to the model's, so a case can still ask
    // destroyed() once the game is torn down.
    void SetUp() override {
        deal();
        humanRoom();
        watcher = OpponentWatcher::create(model, model.opponentTableModel.get(), transport.events,
                                          core, {&delayed, &screen, &timers});
        model.opponentWatcher = watcher;
    }
    // A move record of the opponent: the top card of its first column onto its first foundation.
    json moveOf(std::size_t column = 0) {
        // The record names the card on top at the moment of the call. Two records of one batch
        // therefore come from different columns, since moveOf(0) twice would name the same card
        // two times.
        auto card = model.opponentTableModel.get()->column(column).get()->getLastCard();
        return {
            {"from", 2 + column},
            {"to", 9},
            {"won", false},
            {"joker", false},
            {"score", 10},
            {"scoreAdded", 5},
            {"cards", std::to_string(card->value.get()) + "," + std::to_string(card->suit.get())}};
    }
    void deliverMove(json records) {
        // The batch is dumped to text first, because a relayed move carries its data as JSON
        // inside a string. The same batch sent as a plain object is among the dropped messages
        // further down.
        transport.deliver({{"command", "move"}, {"data", json{{"batch", records}}.dump()}});
    }
    std::size_t onFoundation() const {
        return model.opponentTableModel.get()->foundation1.get()->numCards();
    }
    std::shared_ptr<OpponentWatcher> watcher;
};

// Counted in frames: the first record runs at 0, the new message's record at 2, the first batch's
// second record at 3, and the unlock at 2 + 3 = 5. A new message moves the unlock but must not
// disturb records already scheduled.
TEST_F(Watcher, ASecondMoveDuringAReplayPostponesTheUnlock) {
    deliverMove(json::array({moveOf(0), moveOf(1)}));
    EXPECT_EQ(onFoundation(), 1u) << "the first record runs at once";
    EXPECT_TRUE(watcher->locked());
    delayed.advanceFrames(2);
    deliverMove(json::array({moveOf(2)}));
    EXPECT_EQ(onFoundation(), 2u);
    delayed.advanceFrames(1);
    EXPECT_EQ(onFoundation(), 3u) << "the first batch's second record still runs on time";
    EXPECT_TRUE(watcher->locked()) << "the first batch's unlock should have been cancelled";
    delayed.advanceFrames(2);
    EXPECT_FALSE(watcher->locked()) << "the unlock comes 3 frames after the second message";
}

// Unlike a result push, a turn message is not queued behind the lock. The case holds the mirror's
// own card object, so the change shows in its visible flag straight after the delivery.
TEST_F(Watcher, TurnedCardsAreAppliedAtOnceEvenDuringAReplay) {
    deliverMove(json::array({moveOf(0)}));
    ASSERT_TRUE(watcher->locked());
    auto card = model.opponentTableModel.get()->table3.get()->sliceCards().front();
    transport.deliver({{"command", "turnCards"},
                       {"data", json{{"cards", std::to_string(card->value.get()) + "," +
                                                   std::to_string(card->suit.get())},
                                     {"value", true}}
                                    .dump()}});
    EXPECT_TRUE(card->visible.get());
    EXPECT_EQ(watcher->queued(), 0u);
}

// The result arrives at frame 1 and waits until the unlock at frame 3. Run at once, it would tear
// down the table that the replay is still working on.
TEST_F(Watcher, AResultPushDuringAReplayWaitsForTheUnlock) {
    deliverMove(json::array({moveOf(0)}));
    delayed.advanceFrames(1);
    transport.deliver({{"command", "loseGame"}, {"code", "ok"}, {"data", {{"coins", 7}}}});
    EXPECT_EQ(watcher->queued(), 1u);
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 0u);
    delayed.advanceFrames(2);
    EXPECT_EQ(count(WorldEvent::UPDATE_USER_DATA), 1u);
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"PvPLosePanel"}));
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 1u);
    EXPECT_TRUE(watcher->destroyed());
}

TEST_F(Watcher, IgnoresOkDataAndAlertsOnErrorsButNotForFriendNotices) {
    // A bare "ok" as data carries no result record, so it must not end the game even though the
    // command is winGame.
    transport.deliver({{"command", "winGame"}, {"code", "ok"}, {"data", "ok"}});
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 0u);
    transport.deliver({{"command", "notifyFriends"}, {"code", "error"}, {"data", "x"}});
    EXPECT_TRUE(panelsAdded().empty());
    transport.deliver({{"command", "purchaseJoker"}, {"code", "error"}, {"data", "poor"}});
    ASSERT_EQ(panelsAdded(), (std::vector<std::string>{"AlertPanel"}));
    EXPECT_EQ((*lastPanel())["title"], "Server Error");
    EXPECT_EQ((*lastPanel())["message"], "Code: error Command: purchaseJoker Data: poor");
}

TEST_F(Watcher, BadRelayedDataIsDroppedWithoutTouchingTheMirror) {
    // Each message fails in its own way: broken JSON, an empty batch, an object in place of text,
    // too many records, and data of the wrong shape. The batch of 53 is refused as a whole,
    // although its first record would be valid alone.
    const json bad[] = {
        {{"command", "move"}, {"data", "{not json"}},
        {{"command", "move"}, {"data", json{{"batch", json::array()}}.dump()}},
        {{"command", "move"}, {"data", json{{"batch", json::array({moveOf(0)})}}}},  // not a text
        {{"command", "move"}, {"data", json{{"batch", std::vector<json>(53, moveOf(0))}}.dump()}},
        {{"command", "turnCards"}, {"data", "[1,2]"}},
        {{"command", "winGame"}, {"data", "a text, not a record"}},
    };
    // One watcher takes all the messages in turn, so a single record let through would also fail
    // every later check of the foundation.
    for (const auto& message : bad) {
        transport.deliver(message);
        EXPECT_EQ(onFoundation(), 0u) << message.dump();
        EXPECT_FALSE(watcher->locked()) << message.dump();
    }
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 0u);
    model.roomId = -1;
    deliverMove(json::array({moveOf(0)}));
    EXPECT_EQ(onFoundation(), 0u) << "relayed moves are skipped without a room";
}

TEST_F(Watcher, AnOpponentWhoLeftShowsTheNoticeThenTheResultFiveSecondsLater) {
    screen.open = true;
    transport.deliver(
        {{"command", "winGame"}, {"code", "ok"}, {"data", {{"coins", 9}, {"exit", true}}}});
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"OpponentLeftPanel"}));
    // The teardown runs while the result is still pending and must not cancel it: the panel has to
    // open after 4900 + 100 = 5000 ms. The exit flag comes back as the panel's logout value.
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 1u) << "the teardown comes at once";
    advanceMs(4900);
    EXPECT_EQ(panelsAdded().size(), 1u);
    advanceMs(100);
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"OpponentLeftPanel", "PvPResultPanel"}));
    EXPECT_EQ((*lastPanel())["logout"], true);
}

TEST_F(Watcher, AWinWithoutFlagsOpensTheResultAtOnce) {
    transport.deliver({{"command", "winGame"}, {"code", "ok"}, {"data", {{"coins", 9}}}});
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"PvPResultPanel"}));
    EXPECT_EQ((*lastPanel())["logout"], false);
    // The whole record is compared, so an exit entry added to a normal win would fail here as
    // well.
    EXPECT_EQ(*last(WorldEvent::TRACK_GAME_END)->record(), (json{{"victory", true}}));
}

TEST_F(Watcher, TurnsUndoAndPreserveUndoReachTheMirror) {
    auto card = model.opponentTableModel.get()->table2.get()->sliceCards().front();
    ASSERT_FALSE(card->visible.get());
    transport.deliver({{"command", "turnCards"},
                       {"data", json{{"cards", std::to_string(card->value.get()) + "," +
                                                   std::to_string(card->suit.get())},
                                     {"value", true}}
                                    .dump()}});
    EXPECT_TRUE(card->visible.get());
    // The first preserved table has nothing before it to go back to, so the step count stays 0.
    // The undo that follows still takes the opponent's score from its message.
    transport.deliver({{"command", "preserveUndo"}, {"data", json()}});
    EXPECT_EQ(watcher->mirror().undoSteps(), 0u) << "the first step only becomes the current table";
    transport.deliver({{"command", "undo"},
                       {"data", json{{"score", 33}, {"playerFoundation", "13_3,-,-,-,"}}.dump()}});
    EXPECT_EQ(model.opponentScore.get(), 33);
}

}  // namespace
