/*
 * Drives the magic joker from the USE_MAGIC_JOKER event through the choice of a card to the move
 * it raises and the ticket purchase it sends. A test lays cards on an empty table, raises the
 * event and then reads the recorded events, the panels and the fake transport. The search order is
 * also tested by calling chooseCard directly with a random function of the test's own. The move is
 * raised before the server answers, and the static flag IS_JOKER_PAYING marks the time in between.
 * A good answer clears that flag and an error leaves it set, so the fixture resets it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "online/joker/JokerCommands.h"
#include "online/joker/UseMagicJokerCommand.h"
#include "support/OnlineFixture.h"

namespace online_test {
namespace {

using engine::table::CardPtr;
using engine::table::CardVO;
using engine::table::TableModel;
using frame::core::events::GameEvent;
using frame::core::events::UIEvent;
using online::joker::UseMagicJokerCommand;

CardPtr card(std::int32_t value, std::int32_t suit, bool up) {
    return CardVO::create(value, suit, up);
}

// The list given to the base names the events that are recorded. played(), alertTitle() and the
// checks on order can see only these types.
class UseMagicJokerTest : public OnlineFixture {
protected:
    UseMagicJokerTest()
        : OnlineFixture({GameEvent::MAGIC_JOKER_BOOSTER, GameEvent::AI_PLAY, UIEvent::ADD_PANEL,
                         WorldEvent::UPDATE_USER_DATA}) {
        install(online::joker::registerJokerCommands);
        // The flag is static and would carry over from a test that ends with a purchase unanswered
        // or refused.
        UseMagicJokerCommand::IS_JOKER_PAYING = false;
        table = TableModel::create();
        model.playerTableModel = table;
        // With 5 tickets and a price of 2 the joker can be paid, and the balance the server would
        // report is 3.
        model.magicJokerPrice = 2;
        model.player.get()->cash = 5;
        // Random picks take the lower bound, so a choice among several cards is the same on each
        // run.
        model.setRandomInt([](int lo, int) { return lo; });
    }
    ~UseMagicJokerTest() override { UseMagicJokerCommand::IS_JOKER_PAYING = false; }

    // The foundation of that suit, holding its ace.
    void aceOn(std::int32_t suit) {
        // Foundations are found by suit and not by a fixed index. With the ace down, the two of
        // that suit becomes a playable card, which is how the tests decide what the joker may
        // choose.
        for (std::size_t i = 0; i < TableModel::FOUNDATION_COUNT; ++i) {
            if (TableModel::FOUNDATION_SUITS[i] == suit) {
                table->foundation(i).get()->addLasts({card(CardVO::ACE, suit, true)});
            }
        }
    }
    // Returns null both when no joker move was raised and when its payload has another type. The
    // pointer refers to the recorded event and not to a copy.
    const frame::core::events::MagicJokerData* played() const {
        const Raised* joker = last(GameEvent::MAGIC_JOKER_BOOSTER);
        return joker ? std::any_cast<frame::core::events::MagicJokerData>(&joker->data) : nullptr;
    }
    // The title key of the latest panel, or an empty text when no panel was raised.
    std::string alertTitle() const {
        const auto all = panels();
        return all.empty() ? "" : all.back()["title"].value("key", "");
    }

    engine::table::TableModelPtr table;
};

TEST_F(UseMagicJokerTest, PlaysAFaceDownColumnCardBeforeAFaceUpOne) {
    aceOn(CardVO::HEARTS);
    aceOn(CardVO::SPADES);
    // Two cards are playable: this one, lying under a king, and the two of spades face up on the
    // waste. The covered card must win, so being covered doesn't rule a card out.
    const CardPtr hidden = card(CardVO::TWO, CardVO::HEARTS, false);
    table->column(2).get()->addLasts({card(CardVO::NINE, CardVO::CLUBS, false), hidden,
                                      card(CardVO::KING, CardVO::CLUBS, true)});
    table->waste.get()->addLasts({card(CardVO::TWO, CardVO::SPADES, true)});

    raise(WorldEvent::USE_MAGIC_JOKER);
    const auto* joker = played();
    ASSERT_TRUE(joker) << "no joker move was raised";
    EXPECT_EQ(joker->card, hidden);
    EXPECT_EQ(joker->deck, table->column(2).get());
    // The card lay face down when it was chosen. A face-up waste card has this value true in the
    // search test below.
    EXPECT_FALSE(hidden->wasOpen.get());
    EXPECT_TRUE(model.magicJokerActive.get());
    EXPECT_TRUE(model.isPlaying.get());
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].first, "purchaseJoker");
    EXPECT_EQ(transport.sent[0].second, json::object());
    // The move is already out while the payment is still open.
    EXPECT_TRUE(UseMagicJokerCommand::IS_JOKER_PAYING);
    EXPECT_EQ(model.player.get()->cash.get(), 5) << "the client must not take tickets itself";

    transport.answer("purchaseJoker", json{{"cash", 3}});
    EXPECT_FALSE(UseMagicJokerCommand::IS_JOKER_PAYING);
    ASSERT_TRUE(last(WorldEvent::UPDATE_USER_DATA));
    // The new balance reaches the rest of the application through this event, carrying the
    // server's record as it came.
    EXPECT_EQ(*last(WorldEvent::UPDATE_USER_DATA)->record(), (json{{"cash", 3}}));
}

TEST_F(UseMagicJokerTest, SearchOrderStockThenWasteThenFaceUpColumns) {
    // Three aces make three twos playable, one in each place of the search. Removing the chosen
    // card after each step brings up the next place.
    aceOn(CardVO::HEARTS);
    aceOn(CardVO::SPADES);
    aceOn(CardVO::CLUBS);
    const CardPtr inStock = card(CardVO::TWO, CardVO::CLUBS, false);
    const CardPtr inWaste = card(CardVO::TWO, CardVO::SPADES, true);
    const CardPtr inColumn = card(CardVO::TWO, CardVO::HEARTS, true);
    table->column(0).get()->addLasts({inColumn});
    // The nine covers the two of spades, so a search that looked only at the top of the waste
    // would miss it.
    table->waste.get()->addLasts({inWaste, card(CardVO::NINE, CardVO::DIAMONDS, true)});
    table->hiddenCardsDeck.get()->addLasts({inStock});
    auto random = [](int lo, int) { return lo; };

    auto choice = UseMagicJokerCommand::chooseCard(*table, random);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->card, inStock);
    EXPECT_EQ(choice->deck, table->hiddenCardsDeck.get());

    table->hiddenCardsDeck.get()->removeCard(inStock);
    choice = UseMagicJokerCommand::chooseCard(*table, random);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->card, inWaste) << "the playable waste card below the top was not chosen";
    EXPECT_TRUE(inWaste->wasOpen.get());

    table->waste.get()->removeCard(inWaste);
    choice = UseMagicJokerCommand::chooseCard(*table, random);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->card, inColumn);
}

TEST_F(UseMagicJokerTest, WithoutAPlayableCardTurnsUpARandomFaceDownColumnCard) {
    // The foundations are empty and no ace is on the table, so no card is playable and the
    // fallback has to choose.
    const CardPtr a = card(CardVO::NINE, CardVO::CLUBS, false);
    const CardPtr b = card(CardVO::FIVE, CardVO::HEARTS, false);
    const CardPtr c = card(CardVO::SIX, CardVO::SPADES, false);
    table->column(1).get()->addLasts({a, card(CardVO::KING, CardVO::CLUBS, true)});
    table->column(4).get()->addLasts({b, c});
    // The last column with face-down cards, then its last face-down card.
    auto choice = UseMagicJokerCommand::chooseCard(*table, [](int, int hi) { return hi; });
    ASSERT_TRUE(choice);
    // Columns 1 and 4 have face-down cards. The upper bound picks column 4 and then the last of
    // its two cards, the six of spades.
    EXPECT_EQ(choice->card, c);
    EXPECT_EQ(choice->deck, table->column(4).get());
    // A broken random source must not index past the lists.
    choice = UseMagicJokerCommand::chooseCard(*table, [](int, int) { return 99; });
    ASSERT_TRUE(choice);
    // An index of 99 fits neither list, and the first entry is taken both times: column 1 and its
    // nine of clubs.
    EXPECT_EQ(choice->card, a);
}

TEST_F(UseMagicJokerTest, NoCardAtAllShowsTheAlertAndChargesNothing) {
    // A face-up king can't go on an empty foundation, and there is no face-down card to turn up
    // instead.
    table->column(0).get()->addLasts({card(CardVO::KING, CardVO::CLUBS, true)});
    raise(WorldEvent::USE_MAGIC_JOKER);
    EXPECT_EQ(alertTitle(), "no_closed_cards_title");
    EXPECT_EQ(panels().back()["message"]["key"], "no_closed_cards_body");
    EXPECT_FALSE(played());
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_FALSE(model.magicJokerActive.get());
}

TEST_F(UseMagicJokerTest, TutorialJokerIsFreeAndSendsNothing) {
    model.tutorialGameInProgress = true;
    // No tickets against a price of 2 would normally be refused, so the move proves that the
    // tutorial skips the price check.
    model.player.get()->cash = 0;
    table->column(0).get()->addLasts({card(CardVO::ACE, CardVO::HEARTS, false)});
    raise(WorldEvent::USE_MAGIC_JOKER);
    ASSERT_TRUE(played());
    EXPECT_TRUE(model.magicJokerActive.get());
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_FALSE(UseMagicJokerCommand::IS_JOKER_PAYING);
}

TEST_F(UseMagicJokerTest, SecondPressWhileActiveIsRefused) {
    // The table holds a playable ace, so the refusal can come only from the active flag set below.
    table->column(0).get()->addLasts({card(CardVO::ACE, CardVO::HEARTS, false)});
    model.magicJokerActive = true;
    raise(WorldEvent::USE_MAGIC_JOKER);
    EXPECT_EQ(alertTitle(), "magic_joker_already_active_title");
    EXPECT_FALSE(played());
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(UseMagicJokerTest, TooFewTicketsOffersTheTicketShop) {
    table->column(0).get()->addLasts({card(CardVO::ACE, CardVO::HEARTS, false)});
    // One ticket is just under the price of 2. The ace would be playable, yet no move is raised
    // and no purchase is sent.
    model.player.get()->cash = 1;
    raise(WorldEvent::USE_MAGIC_JOKER);
    ASSERT_EQ(alertTitle(), "no_cash_title");
    const json alert = panels().back();
    EXPECT_EQ(alert["buttons"], json::array({"buy_now"}));
    EXPECT_EQ(alert["design"], "alert_outOfTickets");
    EXPECT_FALSE(played());
    EXPECT_TRUE(transport.sent.empty());
    // The request is copied because pressing its button raises another ADD_PANEL, which is then
    // the last one. Closing the alert has no callback, so only the button leads to the shop.
    const auto request = *last(UIEvent::ADD_PANEL)->panel();
    EXPECT_FALSE(request.closeCallback);
    ASSERT_TRUE(request.buttonCallback);
    request.buttonCallback();
    EXPECT_EQ(panels().back()["panel"], "PurchaseCashPanel");
}

TEST_F(UseMagicJokerTest, TournamentJokerRestartsTheBotAndTheTimeRequestSendsItsFlag) {
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    table->column(0).get()->addLasts({card(CardVO::ACE, CardVO::HEARTS, false)});
    // The flag from the event is passed on with the purchase. Without it the parameters are an
    // empty object, as in the first test.
    raise(WorldEvent::USE_MAGIC_JOKER, json{{"time", true}});
    const auto order = types();
    ASSERT_EQ(order.size(), 2u);
    // The order matters here: the joker move comes first, and only then is the bot set going
    // again.
    EXPECT_EQ(order[0], GameEvent::MAGIC_JOKER_BOOSTER);
    EXPECT_EQ(order[1], GameEvent::AI_PLAY);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].second, (json{{"time", true}}));
}

TEST_F(UseMagicJokerTest, ErrorAnswerKeepsTheMoveAndTheButtonOff) {
    table->column(0).get()->addLasts({card(CardVO::ACE, CardVO::HEARTS, false)});
    raise(WorldEvent::USE_MAGIC_JOKER);
    // The move was raised before this answer and is not taken back. The player sees the general
    // error alert, and no new balance is announced.
    transport.answer("purchaseJoker", "Not enough tickets.", "error");
    EXPECT_EQ(alertTitle(), "err_title");
    EXPECT_TRUE(UseMagicJokerCommand::IS_JOKER_PAYING)
        << "the flag must stay set until the next re-login or reconnection";
    EXPECT_FALSE(last(WorldEvent::UPDATE_USER_DATA));
    EXPECT_TRUE(played());
}

TEST_F(UseMagicJokerTest, MalformedOkAnswerChangesNoBalance) {
    table->column(0).get()->addLasts({card(CardVO::ACE, CardVO::HEARTS, false)});
    raise(WorldEvent::USE_MAGIC_JOKER);
    // The answer is a list where a record with the balance is expected, so it must not be passed
    // on as user data.
    transport.answer("purchaseJoker", json::array({1, 2}));
    EXPECT_FALSE(last(WorldEvent::UPDATE_USER_DATA));
}

}  // namespace
}  // namespace online_test
