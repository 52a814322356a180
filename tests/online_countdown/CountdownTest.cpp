/*
 * Checks how a game ends once a player or the opponent gives up: at once, after a countdown, or
 * after extra time bought with a joker. A test sets scores and flags in the model, raises an
 * event, moves the clock with advance(), and then reads the model and the events the commands
 * raised. The running countdown lives in the model as countdownTimer, countdown and
 * opponentCountdown, so later events act according to what an earlier one left there. At the end
 * of a countdown a level score goes to the side that started it, and a game must not be decided
 * twice.
 */
#include <gtest/gtest.h>

#include "frame/sound/Sounds.h"
#include "online/countdown/Countdown.h"
#include "online/countdown/CountdownCommands.h"
#include "support/OnlineFixture.h"

namespace online_test {
namespace {

using frame::core::events::UIEvent;
using frame::sound::Sounds;

class CountdownTest : public OnlineFixture {
protected:
    // The listed types are those the fixture records for the checks below; an event missing from
    // the list could not be counted. The game is marked as being played because the events under
    // test belong to a running game.
    CountdownTest()
        : OnlineFixture({WorldEvent::PLAYER_WIN, WorldEvent::OPPONENT_WIN,
                         WorldEvent::NOTIFY_END_GAME, WorldEvent::USE_MAGIC_JOKER,
                         UIEvent::ADD_PANEL, frame::sound::ExternalSoundEvent::PLAY_SOUND}) {
        install(online::countdown::registerCountdownCommands);
        model.isPlaying = true;
    }

    void scores(std::int32_t player, std::int32_t opponent) {
        model.playerScore = player;
        model.opponentScore = opponent;
    }
    // Adds both outcomes, so a second decision is noticed whichever side it favours.
    std::size_t results() const {
        return count(WorldEvent::PLAYER_WIN) + count(WorldEvent::OPPONENT_WIN);
    }
    // Looks for the first recorded joker panel and skips entries that carry no panel request. The
    // pointer leads into raised, so it must not be used after more events have been recorded or
    // the list was cleared.
    const Raised* jokerRequest() const {
        for (const auto& entry : raised) {
            if (const auto* request = entry.panel();
                request && request->panel() == "JokerRequestPanel") {
                return &entry;
            }
        }
        return nullptr;
    }
};

// At 100 to 150 there is no lead to defend, so the loss is immediate. A room is set to show that
// even then nothing is sent to it.
TEST_F(CountdownTest, EndingWhileBehindConcedesAtOnceAndTellsNobody) {
    model.roomId = 7;
    scores(100, 150);
    raise(WorldEvent::PLAYER_GIVE_UP);
    EXPECT_EQ(count(WorldEvent::OPPONENT_WIN), 1u);
    EXPECT_TRUE(model.lose.get());
    EXPECT_FALSE(model.isPlaying.get());
    EXPECT_FALSE(model.countdownTimer.get()) << "a player behind must get no countdown";
    EXPECT_TRUE(room.sent.empty()) << "conceding sends nothing to the room";
    EXPECT_TRUE(services::stats::StatsVars::instance().user_click_endgame);
    EXPECT_FALSE(services::stats::StatsVars::instance().user_click_endgame_ahead);
}

// Level counts as good enough for a countdown: at 120 to 120 the room is told, the controls are
// locked and 60 seconds start. The opponent has that time to overtake.
TEST_F(CountdownTest, EndingWhileLevelStartsTheOwnCountdownAndWinsWhenItRunsOut) {
    model.roomId = 7;
    scores(120, 120);
    raise(WorldEvent::PLAYER_GIVE_UP);
    ASSERT_EQ(room.sent.size(), 1u);
    EXPECT_EQ(room.sent[0].command, "notifyEndGame");
    EXPECT_EQ(room.sent[0].params, json::object());
    EXPECT_EQ(room.rooms[0], 7);
    EXPECT_EQ(sounds(), std::vector<std::string>{Sounds::REST});
    ASSERT_TRUE(model.countdownTimer.get());
    EXPECT_FALSE(model.opponentCountdown.get());
    EXPECT_FALSE(model.gameControlsEnabled.get());
    EXPECT_EQ(model.countdown.get(), 60);
    EXPECT_TRUE(services::stats::StatsVars::instance().user_click_endgame_ahead);

    // After 59 of the 60 ticks one second is left and nothing is decided; the next tick settles
    // the game.
    advance(59000);
    EXPECT_EQ(model.countdown.get(), 1);
    EXPECT_EQ(results(), 0u) << "decided before the countdown ran out";
    advance(1000);
    EXPECT_EQ(count(WorldEvent::PLAYER_WIN), 1u) << "a level score wins for the player who ended";
    EXPECT_TRUE(model.victory.get());
    EXPECT_FALSE(model.countdownTimer.get());
    // Two more minutes make sure that the finished timer does not decide again.
    advance(120000);
    EXPECT_EQ(results(), 1u);
}

TEST_F(CountdownTest, OwnCountdownLosesWhenTheOpponentOvertakes) {
    scores(120, 100);
    raise(WorldEvent::PLAYER_GIVE_UP);
    EXPECT_TRUE(room.sent.empty()) << "no room: nothing is sent";
    // The scores are compared when the time runs out, not when the player gave up: the lead of 120
    // to 100 has become 120 to 130 by then.
    model.opponentScore = 130;
    advance(60000);
    EXPECT_EQ(count(WorldEvent::OPPONENT_WIN), 1u);
    EXPECT_EQ(count(WorldEvent::PLAYER_WIN), 0u);
    EXPECT_TRUE(model.lose.get());
}

// While the player's own countdown runs, the opponent's events must neither replace the timer nor
// turn it into an opponent countdown. A second press by the player is different: it concedes at
// once, although the score is still 120 to 100.
TEST_F(CountdownTest, OwnCountdownIgnoresTheOpponentAndEndsOnASecondPress) {
    scores(120, 100);
    raise(WorldEvent::PLAYER_GIVE_UP);
    const auto timer = model.countdownTimer.get();
    raise(WorldEvent::OPPONENT_GIVE_UP);
    raise(WorldEvent::OPPONENT_END_GAME);
    EXPECT_EQ(model.countdownTimer.get(), timer);
    EXPECT_FALSE(model.opponentCountdown.get());
    EXPECT_EQ(results(), 0u);

    raise(WorldEvent::PLAYER_GIVE_UP);
    EXPECT_EQ(count(WorldEvent::OPPONENT_WIN), 1u);
    EXPECT_TRUE(model.lose.get());
    advance(61000);
    EXPECT_EQ(results(), 1u) << "the stopped own countdown raised a second result";
}

// The value -1 marks a game already won elsewhere. The countdown has to stop without raising a
// result of its own, so the count stays at 0 even with the player ahead.
TEST_F(CountdownTest, PlayersWinDuringTheOwnCountdownIsNotReportedTwice) {
    scores(120, 100);
    raise(WorldEvent::PLAYER_GIVE_UP);
    advance(5000);
    model.countdown = -1;  // what the win command does while a countdown runs
    advance(60000);
    EXPECT_EQ(results(), 0u);
    EXPECT_FALSE(model.countdownTimer.get());
}

// A bot that gives up while behind, here 100 to 150, gets no countdown, just as a player in that
// position gets none.
TEST_F(CountdownTest, BotGivingUpWhileThePlayerIsAheadWinsAtOnce) {
    scores(150, 100);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    EXPECT_EQ(count(WorldEvent::PLAYER_WIN), 1u);
    EXPECT_TRUE(model.victory.get());
    EXPECT_FALSE(model.countdownTimer.get());
    EXPECT_TRUE(services::stats::StatsVars::instance().bot_click_endgame);
    EXPECT_FALSE(services::stats::StatsVars::instance().bot_click_endgame_ahead);
}

// The bot started this countdown, so the level score of 130 to 130 counts for the bot. In the
// player's own countdown the same kind of tie is a win.
TEST_F(CountdownTest, BotCountdownLosesForAPlayerWhoOnlyDrawsLevel) {
    model.isVirtual = true;
    // A chance above zero counts as chat being on, which the system line in a bot game depends on.
    model.botChatChance = 0.5;
    model.opponentName = "Mira_77";
    scores(100, 130);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    EXPECT_TRUE(services::stats::StatsVars::instance().bot_click_endgame_ahead);
    ASSERT_TRUE(model.countdownTimer.get());
    EXPECT_TRUE(model.opponentCountdown.get());
    EXPECT_TRUE(model.gameControlsEnabled.get()) << "the player plays on during a bot countdown";
    EXPECT_EQ(sounds(), std::vector<std::string>{Sounds::REST});
    ASSERT_TRUE(model.chatMessage.get()) << "a bot game with chat on shows the system line";
    EXPECT_EQ(model.chatMessage.get()->type, frame::vos::ChatMessageVO::SYSTEM);

    model.playerScore = 130;
    advance(60000);
    EXPECT_EQ(count(WorldEvent::OPPONENT_WIN), 1u);
    EXPECT_FALSE(jokerRequest()) << "outside a tournament there is no joker request";
}

TEST_F(CountdownTest, BotCountdownWinsWhenThePlayerOvertakes) {
    scores(100, 100);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    EXPECT_FALSE(model.chatMessage.get()) << "no chat line outside a bot head-to-head game";
    // One point is enough: 101 to 100 wins, where 100 to 100 would lose.
    model.playerScore = 101;
    advance(60000);
    EXPECT_EQ(count(WorldEvent::PLAYER_WIN), 1u);
}

// The second give-up cuts the wait short after 10 seconds and uses the score of that moment, 140
// to 100, for the decision.
TEST_F(CountdownTest, SecondGiveUpOfTheBotDecidesAtOnce) {
    scores(100, 100);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    advance(10000);
    model.playerScore = 140;
    raise(WorldEvent::OPPONENT_GIVE_UP);
    EXPECT_EQ(count(WorldEvent::PLAYER_WIN), 1u);
    EXPECT_FALSE(model.countdownTimer.get());
    advance(60000);
    EXPECT_EQ(results(), 1u) << "the ended countdown decided a second time";
}

TEST_F(CountdownTest, PlayersWinDuringTheBotCountdownStopsItAtTheNextTick) {
    scores(100, 100);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    advance(3000);
    // The mark is set between ticks, so the timer notices it one second later and stops without a
    // result.
    model.countdown = -1;
    advance(1000);
    EXPECT_FALSE(model.countdownTimer.get());
    advance(60000);
    EXPECT_EQ(results(), 0u);
}

// Three scores are combined with a bot's and a human's countdown, six runs in all. The player who
// ends the game now needs a real lead: 110 to 100 wins, while 100 to 100 and 90 to 100 lose,
// because the opponent started the countdown.
TEST_F(CountdownTest, PlayerEndingDuringAnOpponentCountdownDecidesByScore) {
    struct Case {
        std::int32_t player;
        std::int32_t opponent;
        const char* result;
    };
    for (const Case& c :
         {Case{110, 100, WorldEvent::PLAYER_WIN}, Case{100, 100, WorldEvent::OPPONENT_WIN},
          Case{90, 100, WorldEvent::OPPONENT_WIN}}) {
        for (const char* start : {WorldEvent::OPPONENT_GIVE_UP, WorldEvent::OPPONENT_END_GAME}) {
            raised.clear();
            // A timer left in the model can keep a new countdown from starting, so the run begins
            // without one.
            model.countdownTimer = nullptr;
            scores(100, 100);
            raise(start);
            ASSERT_TRUE(model.countdownTimer.get()) << start;
            scores(c.player, c.opponent);
            raise(WorldEvent::PLAYER_GIVE_UP);
            EXPECT_EQ(types().back(), c.result) << start << " at " << c.player << ":" << c.opponent;
            EXPECT_FALSE(model.countdownTimer.get());
            // One second more than a full countdown, so a timer that was dropped from the model
            // but not stopped would show up as a second result.
            advance(61000);
            EXPECT_EQ(results(), 1u) << start << ": the stopped countdown decided again";
        }
    }
}

// When the time runs out with the player not ahead, a tournament game offers extra time before it
// is lost. Accepting starts a second countdown of 120 seconds, and when that ends the loss is
// final.
TEST_F(CountdownTest, TournamentOffersTheJokerRequestOncePerGame) {
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    model.noMoreMoves = true;
    scores(100, 120);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    advance(60000);
    ASSERT_TRUE(jokerRequest()) << "a tournament player not ahead gets the joker request";
    // Copied, because the callbacks raise further events, and a growing list could move the entry
    // that the request sits in.
    const frame::core::events::PanelRequest offer = *jokerRequest()->panel();
    EXPECT_EQ(results(), 0u);
    // The offer counts as used once it is shown, before the player has answered it.
    EXPECT_TRUE(model.jokerRequestUsed.get());
    EXPECT_FALSE(model.countdownTimer.get());
    EXPECT_TRUE(model.opponentCountdown.get());

    offer.buttonCallback();
    ASSERT_TRUE(model.countdownTimer.get());
    EXPECT_EQ(model.countdown.get(), 120);
    // The flag has to be cleared, or the player would still count as having no moves left during
    // the time just gained.
    EXPECT_FALSE(model.noMoreMoves.get());
    const Raised* joker = last(WorldEvent::USE_MAGIC_JOKER);
    ASSERT_TRUE(joker);
    EXPECT_EQ(*joker->record(), (json{{"time", true}}));
    EXPECT_EQ(sounds().size(), 1u) << "only 60 s countdowns play the rest sound";

    // The panel's callbacks stay callable after the first answer. Without a guard, a second press
    // would give another joker and a late close would lose the game in the middle of the extra
    // time.
    offer.buttonCallback();
    offer.closeCallback();
    EXPECT_EQ(count(WorldEvent::USE_MAGIC_JOKER), 1u) << "a second answer of the panel was taken";

    advance(119000);
    EXPECT_EQ(results(), 0u);
    advance(1000);
    EXPECT_EQ(count(WorldEvent::OPPONENT_WIN), 1u) << "after the extra time the player loses";
    EXPECT_EQ(panels().size(), 1u) << "the joker request was offered twice in one game";
}

TEST_F(CountdownTest, RefusingTheJokerRequestLoses) {
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    scores(100, 120);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    advance(60000);
    ASSERT_TRUE(jokerRequest());
    // Closing the panel is an answer too: the game was held open for the offer, so the loss has to
    // be raised here.
    jokerRequest()->panel()->closeCallback();
    EXPECT_EQ(count(WorldEvent::OPPONENT_WIN), 1u);
    EXPECT_TRUE(model.lose.get());
}

TEST_F(CountdownTest, NoJokerRequestWhenDisabledOrAlreadyUsed) {
    // One obstacle at a time: the first pass disables the offer and leaves it unused, the second
    // allows it but marks it as used. Either alone must lead straight to the loss.
    for (bool disabled : {true, false}) {
        raised.clear();
        model.tournament = std::make_shared<frame::vos::TournamentVO>();
        model.launchParams.get()->disableJokerRequest = disabled;
        model.jokerRequestUsed = !disabled;
        scores(100, 120);
        raise(WorldEvent::OPPONENT_GIVE_UP);
        advance(60000);
        EXPECT_FALSE(jokerRequest()) << (disabled ? "disabled" : "used");
        EXPECT_EQ(count(WorldEvent::OPPONENT_WIN), 1u);
    }
}

// Against a human the countdown is a display: it reaches 0 and raises no result, unlike a bot's,
// which decides by the score.
TEST_F(CountdownTest, HumanCountdownRunsOutWithoutDecidingAndStartsOnlyOnce) {
    model.opponentName = "Arlo_1234";
    model.botChatChance = 0;
    scores(100, 100);
    raise(WorldEvent::OPPONENT_END_GAME);
    ASSERT_TRUE(model.chatMessage.get())
        << "a human game shows the chat line even with bot chat off";
    EXPECT_EQ(sounds(), std::vector<std::string>{Sounds::REST});
    const auto timer = model.countdownTimer.get();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(model.opponentCountdown.get());
    advance(60000);
    EXPECT_EQ(model.countdown.get(), 0);
    EXPECT_EQ(results(), 0u) << "the human countdown decides nothing";
    // The stopped timer left in the model is what later events run into: neither another end nor a
    // give-up starts a new countdown or decides the game.
    EXPECT_EQ(model.countdownTimer.get(), timer) << "the stopped timer stays in the model";
    EXPECT_FALSE(timer->running());

    raise(WorldEvent::OPPONENT_END_GAME);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    EXPECT_EQ(model.countdownTimer.get(), timer);
    EXPECT_EQ(sounds().size(), 1u) << "a second human countdown was started";
    EXPECT_EQ(results(), 0u);
}

// With a chance of 0 a bot game stays without the system line, whichever of the two events starts
// the countdown.
TEST_F(CountdownTest, BotGameWithChatOffShowsNoLineOnAHumanStyleEnd) {
    model.isVirtual = true;
    model.botChatChance = 0;
    raise(WorldEvent::OPPONENT_END_GAME);
    EXPECT_FALSE(model.chatMessage.get());
    // The first countdown's timer would block the second event, and the missing chat line would
    // then prove nothing.
    model.countdownTimer = nullptr;
    raise(WorldEvent::OPPONENT_GIVE_UP);
    EXPECT_FALSE(model.chatMessage.get());
}

// These games skip the score test: at 0 to 500 they end at once with no countdown. The raised
// event is OPPONENT_WIN, while the model still ends up with victory set.
TEST_F(CountdownTest, BonusAndTutorialGamesEndAtOnce) {
    for (bool bonus : {true, false}) {
        raised.clear();
        model.bonusGameInProgress = bonus;
        model.tutorialGameInProgress = !bonus;
        scores(0, 500);
        raise(WorldEvent::PLAYER_GIVE_UP);
        EXPECT_EQ(types(), std::vector<std::string>{WorldEvent::OPPONENT_WIN});
        EXPECT_TRUE(model.victory.get());
        EXPECT_FALSE(model.countdownTimer.get());
    }
}

// Stopping the timer and clearing the model's pointer has to be enough to end a countdown. The
// weak pointer shows whether a callback still holds the timer; if one did, the timer would outlive
// its game.
TEST_F(CountdownTest, TeardownOfTheTimerEndsTheCountdownSilently) {
    scores(100, 100);
    raise(WorldEvent::OPPONENT_GIVE_UP);
    std::weak_ptr<platform::runtime::Timer> timer = model.countdownTimer.get();
    model.countdownTimer.get()->stop();
    model.countdownTimer = nullptr;
    EXPECT_TRUE(timer.expired()) << "the countdown's command kept its timer alive";
    advance(61000);
    EXPECT_EQ(results(), 0u);
}

// The request to the room is a notice, not a condition. Its failure shows the server's text in an
// alert, while the local countdown goes on and gives the level score to the player who started it.
TEST_F(CountdownTest, ErrorAnswerToNotifyEndGameShowsTheAlertAndTheCountdownRunsOn) {
    model.roomId = 3;
    scores(100, 100);
    raise(WorldEvent::PLAYER_GIVE_UP);
    transport.answer("notifyEndGame", "room gone", "error");
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0]["title"]["key"], "err_title");
    EXPECT_EQ(panels()[0]["message"], "room gone");
    advance(60000);
    EXPECT_EQ(count(WorldEvent::PLAYER_WIN), 1u);
}

}  // namespace
}  // namespace online_test
