/*
 * Follows a game through snapshots, undo, redo and the paid undo. The top of the undo stack is the
 * current state, so an undo needs a second entry beneath it: it takes the top off, restores the
 * one below and puts the removed step on the redo stack. When a price is set, the coins are
 * checked first and the step back waits for the server's reply. The fixture deals a known table
 * and starts recording afterwards, with a fake transport in place of the server.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/undo/TableSnapshot.h"
#include "frame/core/commands/ServerTransport.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "support/FakeTransport.h"

using namespace enginetest;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;

namespace {

using test_support::FakeTransport;

class UndoTest : public ::testing::Test {
protected:
    // The transport and the settings are in place before the deal. Auto-play is off so that the
    // dealt ace stays in column 1 until a test taps it, and the extra points are empty so that
    // this move scores exactly 10.
    void SetUp() override {
        h.injector.map<frame::core::commands::ServerTransport>(&server);
        std::map<std::string, double> base;
        for (int v = 2; v <= 14; ++v)
            base[std::to_string(v)] = 10;
        h.model.basePoints = base;
        h.model.extraPoints = std::map<std::string, double>{};
        h.model.autoPlayEnabled = false;
        h.model.player = std::make_shared<frame::vos::PlayerVO>();
        // Seed 0 deals the ordered deck: the ace of spades alone on column 1.
        h.dealNoSend(0);
        h.record({WorldEvent::SEND_UNDO, WorldEvent::PRE_UNDO, WorldEvent::TRACK_GAME_UNDO,
                  WorldEvent::UPDATE_USER_DATA, GameEvent::CHECK_FOR_LOSE,
                  GameEvent::CHECK_FOR_VICTORY, frame::core::events::UIEvent::ADD_PANEL,
                  frame::sound::ExternalSoundEvent::PLAY_SOUND});
    }
    // In this deal column 1 holds a single playable ace, so tapping it is the shortest way to make
    // one scoring step: the undo stack grows from 1 to 2 and the score from 0 to 10.
    void tapColumn(int column) {
        auto deck = h.table().column(static_cast<std::size_t>(column - 1)).get();
        h.dispatch(GameEvent(GameEvent::DBL_CLICK_CARD, engine::table::DeckPtr(deck)));
    }
    void undo() { h.dispatch(WorldEvent(WorldEvent::UNDO)); }
    EngineHarness h;
    FakeTransport server;
};

}  // namespace

// The deal leaves one snapshot, its own state. With nothing beneath it the undo returns early,
// without even the click sound.
TEST_F(UndoTest, RightAfterTheDealThereIsNothingToUndo) {
    EXPECT_EQ(h.model.undo.size(), 1u);
    EXPECT_FALSE(h.model.undoEnabled.get());
    undo();
    EXPECT_TRUE(h.recordedTypes().empty());
    EXPECT_EQ(h.model.undo.size(), 1u);
}

TEST_F(UndoTest, TheDealsSnapshotRunsNoAutoPlayButTheFirstActionDoes) {
    // Switched on after the deal, so the ace is still in column 1 and the next PRESERVE_UNDO is
    // the first to act on it. The ace's move becomes part of that same step, and the stack grows
    // by one, not two.
    h.model.autoPlayEnabled = true;
    EXPECT_EQ(describe(*h.table().table1.get()), "AS*") << "the dealt ace waits for an action";
    h.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));
    EXPECT_TRUE(h.table().table1.get()->empty());
    EXPECT_EQ(describe(*h.table().foundation1.get()), "AS*");
    EXPECT_EQ(h.model.undo.size(), 2u);
}

TEST_F(UndoTest, UndoingAFoundationMoveRestoresTheDealAndTellsTheOpponent) {
    tapColumn(1);
    ASSERT_EQ(h.model.playerScore.get(), 10);
    ASSERT_EQ(h.model.undo.size(), 2u);
    ASSERT_TRUE(h.model.undoEnabled.get());
    // Drops the events of the tap, so the positions checked below count from the undo itself.
    h.clearRecorded();
    undo();
    EXPECT_EQ(describe(*h.table().table1.get()), "AS*");
    EXPECT_TRUE(h.table().foundation1.get()->empty());
    EXPECT_EQ(h.model.playerScore.get(), 0);
    EXPECT_FALSE(h.model.undoEnabled.get());
    EXPECT_EQ(h.model.redo.size(), 1u);
    auto sent = h.recorded(WorldEvent::SEND_UNDO);
    ASSERT_EQ(sent.size(), 1u);
    // The message describes the state after the undo: score 0 and four empty foundations. It has
    // the same form as the text the mirror's `undo` reads.
    EXPECT_EQ(*sent[0]->dataAs<nlohmann::json>(),
              (nlohmann::json{{"score", 0}, {"playerFoundation", "-,-,-,-,"}}));
    EXPECT_EQ(h.sounds().front(), frame::sound::Sounds::UNDO_CLICK);
    const auto types = h.recordedTypes();
    EXPECT_EQ(types[1], WorldEvent::PRE_UNDO);
    EXPECT_EQ(types[2], WorldEvent::TRACK_GAME_UNDO);
    EXPECT_EQ(types.back(), GameEvent::CHECK_FOR_LOSE);
    EXPECT_TRUE(h.recorded(GameEvent::CHECK_FOR_VICTORY).empty()) << "an undo checks no victory";
}

// An undo reports the snapshot it returns to, not the one it leaves. That target has the two of
// spades on foundation 1 and the ace of hearts on foundation 3, hence "2_3,-,14_0,-," and a score
// of 30.
TEST_F(UndoTest, TheFoundationTextListsEachTopCardWithATrailingComma) {
    setFoundation(h.table(), 1, "AS* 2S*");
    setFoundation(h.table(), 3, "AH*");
    h.model.playerScore = 30;
    h.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));  // the target
    h.model.playerScore = 40;
    h.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));  // the state undone
    // A deliberately wrong count: the undo must overwrite it with 2 + 1 cards from the restored
    // piles, not subtract from it.
    h.stats.cards_foundation = 9;
    undo();
    auto sent = h.recorded(WorldEvent::SEND_UNDO);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ((*sent[0]->dataAs<nlohmann::json>())["playerFoundation"], "2_3,-,14_0,-,");
    EXPECT_EQ((*sent[0]->dataAs<nlohmann::json>())["score"], 30);
    EXPECT_EQ(h.stats.cards_foundation, 3) << "counted again from the restored foundations";
}

// The score decides whether the opponent hears of an undo. Both snapshots here have the same
// score, so the step is undone without a message.
TEST_F(UndoTest, AnUndoThatKeepsTheScoreSendsNothingToTheOpponent) {
    h.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));
    undo();
    EXPECT_TRUE(h.recorded(WorldEvent::SEND_UNDO).empty());
    EXPECT_EQ(h.model.undo.size(), 1u);
}

TEST_F(UndoTest, TooFewCoinsOpenTheNoCoinsAlertAndUndoNothing) {
    // Without a move the undo would stop for lack of a step, and the price would not be looked at.
    tapColumn(1);
    // The price is 5 and the balance 3, so the game refuses on its own and sends no request.
    h.model.undoPrice = 5;
    h.model.player.get()->coins = 3;
    undo();
    auto alerts = h.recorded(frame::core::events::UIEvent::ADD_PANEL);
    ASSERT_EQ(alerts.size(), 1u);
    const auto* request = alerts[0]->dataAs<frame::core::events::PanelRequest>();
    ASSERT_NE(request, nullptr) << "the alert is not a panel request";
    const auto& alert = request->descriptor;
    EXPECT_EQ(alert["panel"], "AlertPanel");
    EXPECT_EQ(alert["title"]["key"], "no_coins_title");
    EXPECT_EQ(alert["message"]["key"], "no_coins_body");
    EXPECT_EQ(alert["buttons"], nlohmann::json::array({"buy_now"}));
    EXPECT_EQ(alert["design"], "alert_outOfCoins");
    EXPECT_EQ(h.model.undo.size(), 2u);
    EXPECT_TRUE(server.sent.empty());

    // The alert's button opens the coin shop.
    ASSERT_TRUE(request->buttonCallback) << "buy_now opens nothing";
    // Running the callback stands for pressing the button. It adds a second panel event, so the
    // shop is found at index 1.
    request->buttonCallback();
    alerts = h.recorded(frame::core::events::UIEvent::ADD_PANEL);
    ASSERT_EQ(alerts.size(), 2u);
    const auto* shop = alerts[1]->dataAs<frame::core::events::PanelRequest>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->panel(), "PurchaseCoinsPanel");
}

// The price is "at most" the balance: the last coins still pay for the undo.
struct CoinsCase {
    int coins;
    bool requested;
};
class UndoPriceTest : public UndoTest, public ::testing::WithParamInterface<CoinsCase> {};

// Covers one coin less than the price, the exact price and one more: 4 opens the alert, 5 and 6
// send the request. Either way the stack stays at 2, because even a covered undo waits for the
// server.
TEST_P(UndoPriceTest, TheUndoIsBoughtWhenTheCoinsCoverThePrice) {
    tapColumn(1);
    h.model.undoPrice = 5;
    h.model.player.get()->coins = GetParam().coins;
    undo();
    const bool requested = GetParam().requested;
    ASSERT_EQ(server.sent.size(), requested ? 1u : 0u);
    if (requested) {
        EXPECT_EQ(server.sent[0].first, "purchaseUndo");
    }
    EXPECT_EQ(h.recorded(frame::core::events::UIEvent::ADD_PANEL).empty(), requested)
        << "the no-coins alert opens only when the coins fall short";
    EXPECT_EQ(h.model.undo.size(), 2u) << "nothing is undone before the reply";
}

INSTANTIATE_TEST_SUITE_P(Coins, UndoPriceTest,
                         ::testing::Values(CoinsCase{4, false}, CoinsCase{5, true},
                                           CoinsCase{6, true}),
                         [](const auto& info) {
                             // GoogleTest builds the test's name from this, so it must be unique
                             // per case, as in "4Coins".
                             return std::to_string(info.param.coins) + "Coins";
                         });

// The price is left as it was after the deal, so the undo is carried out at once, with no server
// reply to wait for.
TEST_F(UndoTest, AFreeUndoSendsNoRequest) {
    tapColumn(1);
    undo();
    EXPECT_TRUE(server.sent.empty());
    EXPECT_EQ(h.model.undo.size(), 1u);
}

// The reply is matched by command name: "getConfig" passes without effect, and "purchaseUndo" with
// code "ok" performs the undo. The reply's data then goes on as UPDATE_USER_DATA, which is how the
// new balance of 5 reaches the player's data.
TEST_F(UndoTest, APaidUndoIsMadeOnTheServersOkReply) {
    tapColumn(1);
    h.model.undoPrice = 5;
    h.model.player.get()->coins = 10;
    undo();
    ASSERT_EQ(server.sent.size(), 1u);
    EXPECT_EQ(server.sent[0].first, "purchaseUndo");
    EXPECT_EQ(server.sent[0].second, nlohmann::json::object());
    EXPECT_EQ(h.model.undo.size(), 2u) << "nothing is undone before the reply";
    server.deliver({{"command", "getConfig"}, {"code", "ok"}});
    EXPECT_EQ(h.model.undo.size(), 2u) << "a reply of another name is not ours";
    server.deliver({{"command", "purchaseUndo"}, {"code", "ok"}, {"data", {{"coins", 5}}}});
    EXPECT_EQ(h.model.undo.size(), 1u);
    auto updates = h.recorded(WorldEvent::UPDATE_USER_DATA);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ((*updates[0]->dataAs<nlohmann::json>())["coins"], 5);
    server.deliver({{"command", "purchaseUndo"}, {"code", "ok"}});
    EXPECT_EQ(h.model.undo.size(), 1u) << "the command stopped listening after its reply";
}

// The game found the coins sufficient, but the server has the last word. The text in the reply's
// data becomes the alert's message. This alert is sent as plain JSON, not as the panel request
// with a button callback that the no-coins alert uses.
TEST_F(UndoTest, AnErrorReplyShowsTheErrorAlertAndUndoesNothing) {
    tapColumn(1);
    h.model.undoPrice = 5;
    h.model.player.get()->coins = 10;
    undo();
    server.deliver({{"command", "purchaseUndo"}, {"code", "error"}, {"data", "no money"}});
    EXPECT_EQ(h.model.undo.size(), 2u);
    auto alerts = h.recorded(frame::core::events::UIEvent::ADD_PANEL);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ((*alerts[0]->dataAs<nlohmann::json>())["title"]["key"], "err_title");
    EXPECT_EQ((*alerts[0]->dataAs<nlohmann::json>())["message"], "no money");
}

// A new snapshot starts a new line of play, so a step undone before it can no longer be put back.
// The countdown returns to 15 whatever was left of it, here 2.
TEST_F(UndoTest, EverySnapshotResetsTheHintCountdownAndEmptiesRedo) {
    tapColumn(1);
    undo();
    ASSERT_EQ(h.model.redo.size(), 1u);
    h.model.hintCountdown = 2;
    h.dispatch(GameEvent(GameEvent::PRESERVE_UNDO));
    EXPECT_EQ(h.model.hintCountdown.get(), 15);
    EXPECT_TRUE(h.model.redo.empty());
}

// The snapshot stays on the stack after it is restored. If the table held the same card objects,
// playing on would alter the kept state, and a later undo would return to a wrong table.
TEST_F(UndoTest, ARestoredTableSharesNoCardWithItsSnapshot) {
    tapColumn(1);
    undo();
    auto snapshot = h.model.undo.items().back();
    auto restored = h.table().table1.get()->getLastCard();
    ASSERT_TRUE(restored);
    EXPECT_NE(restored, snapshot->tables[0]->getLastCard());
    // Turning the restored card over is the practical proof that the snapshot's card does not
    // follow.
    restored->visible.set(false);
    EXPECT_TRUE(snapshot->tables[0]->getLastCard()->visible.get());
}

// The inverse of the undo: the step goes back on the undo stack, the ace leaves column 1 again and
// the score returns to 10. The opponent is told through SEND_REDO.
TEST_F(UndoTest, RedoPutsTheUndoneStepBack) {
    tapColumn(1);
    undo();
    h.record({WorldEvent::SEND_REDO});
    h.dispatch(GameEvent(GameEvent::REDO));
    EXPECT_EQ(h.recorded(WorldEvent::SEND_REDO).size(), 1u);
    EXPECT_EQ(h.model.undo.size(), 2u);
    EXPECT_TRUE(h.table().table1.get()->empty());
    EXPECT_EQ(h.model.playerScore.get(), 10);
}

// Consecutive snapshots share the decks that did not change, which is sound only as long as the
// table never gets hold of a snapshot's deck. A move on a shared deck would change several kept
// states at once, so the loop after the undo compares the table's decks with the columns of both
// snapshots.
TEST_F(UndoTest, ASnapshotCopiesOnlyTheDecksAnActionChanged) {
    auto deal = h.model.undo.items().back();
    tapColumn(1);
    // Held here because the undo below takes this snapshot off the stack, and its decks are still
    // compared afterwards.
    auto after = h.model.undo.items().back();
    EXPECT_NE(after->tables[0], deal->tables[0]) << "column 1 changed";
    EXPECT_NE(after->foundations[0], deal->foundations[0]) << "foundation 1 changed";
    EXPECT_EQ(after->tables[6], deal->tables[6]) << "an unchanged column is shared";
    EXPECT_EQ(after->hiddenCardsDeck, deal->hiddenCardsDeck);
    undo();
    for (const auto& deck : h.table().decks()) {
        for (const auto& snapshot : {deal, after}) {
            for (std::size_t i = 0; i < 7; ++i) {
                EXPECT_NE(deck, engine::table::DeckPtr(snapshot->tables[i]))
                    << "a snapshot's deck was handed to the table";
            }
        }
    }
}
