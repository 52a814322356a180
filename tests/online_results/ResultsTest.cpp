// The local decision of a game's end and the result reports.
#include "online_match/MatchFixture.h"

#include "frame/core/events/GamePayloads.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/vos/TournamentVO.h"
#include "platform/runtime/Timer.h"
#include "services/stats/StatsVars.h"

namespace {

using frame::core::events::WorldEvent;
using match_test::json;
using match_test::MatchFixture;

// Starts each case in a head-to-head game at 300 to 250 and notes the sounds asked for. Reports
// are read from the transport, and a case plays the server by answering them, so anything before
// an answer shows the local part of the decision.
class Results : public MatchFixture {
protected:
    Results() {
        // The names and scores are set after the reset so that they describe the game it has just
        // started.
        raise("GameEvent::Reset", frame::core::events::ResetGameData{5, true, false});
        model.pvp = true;
        model.opponentName = std::string("Marie");
        model.playerScore = 300;
        model.opponentScore = 250;
        sounds = core.listen(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                             [this](platform::mvc::Event& event) {
                                 played.push_back(*event.dataAs<std::string>());
                             });
    }
    void completeSolitaire() {
        auto& table = *model.playerTableModel.get();
        engine::table::CardList all;
        for (const auto& deck : table.decks()) {
            for (const auto& card : deck->sliceCards())
                all.push_back(card);
        }
        // Thirteen cards go to each foundation in the order the piles gave them, with no sorting
        // by suit. For the game to count as complete, full foundations are enough.
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t k = i * 13; k < i * 13 + 13; ++k)
                table.foundation(i).get()->cards.push_back(all[k]);
        }
    }
    json lastSent(const std::string& command) const {
        // The search runs from the newest message back, so repeated reports give the latest one. A
        // command that was not sent gives null, and indexing that result yields null again, which
        // fails the comparison instead of stopping the run.
        for (auto it = transport.sent.rbegin(); it != transport.sent.rend(); ++it) {
            if (it->first == command)
                return it->second;
        }
        return nullptr;
    }
    platform::bind::Subscription sounds;
    std::vector<std::string> played;
};

TEST_F(Results, APlayerWinIsReportedOnceAndAnsweredWithTheResultPanel) {
    bool stale = false;
    // This stands for a call left over from the running game. It must be dropped with the win, and
    // the last check of the case confirms that it did not fire later.
    delayed.delayedCall(1.0, [&] { stale = true; });
    raise(WorldEvent::PLAYER_WIN);
    EXPECT_TRUE(model.victory.get());
    EXPECT_TRUE(model.victoryReported.get());
    EXPECT_FALSE(model.isPlaying.get());
    EXPECT_EQ(delayed.pending(), 0u) << "the game's delayed calls must be dropped";
    ASSERT_EQ(transport.count("winGame"), 1u);
    // The scores are the plain 300 and 250, since the solitaire is not complete and no bonus is
    // due. Comparing the whole record also shows that a win carries no exit entry.
    EXPECT_EQ(lastSent("winGame"), (json{{"score", 300}, {"opponentScore", 250}}));
    EXPECT_EQ(removals.front(),
              (std::vector<std::string>{"AlertPanel", "ExitRequestPanel", "Game", "BonusGame"}));

    // The report flag set by the first win blocks this one while the server's answer is
    // outstanding. The teardown after the answer clears the flag, so the next game can report
    // again.
    raise(WorldEvent::PLAYER_WIN);
    EXPECT_EQ(transport.count("winGame"), 1u) << "a second win of the same game was reported";

    transport.answer("winGame", json{{"coins", 1234}});
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"PvPResultPanel"}));
    EXPECT_EQ(*last(WorldEvent::UPDATE_USER_DATA)->record(), (json{{"coins", 1234}}));
    EXPECT_EQ(count(WorldEvent::UPDATE_SALOONS), 1u);
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 1u);
    EXPECT_FALSE(model.pvp.get());
    EXPECT_FALSE(model.victoryReported.get()) << "the teardown clears the report flag";
    EXPECT_FALSE(stale);
}

TEST_F(Results, ASecondWinOnlyEndsARunningCountdown) {
    raise(WorldEvent::PLAYER_WIN);
    // The countdown is put in place after the first win, so that the second win is the one that
    // meets it. That second win sets the countdown to -1 and sends nothing.
    model.countdownTimer = std::make_shared<platform::runtime::Timer>(timers, 1000);
    model.countdown = 5;
    raise(WorldEvent::PLAYER_WIN);
    EXPECT_EQ(model.countdown.get(), -1);
    EXPECT_EQ(transport.count("winGame"), 1u);
}

// 300 points plus the bonus of 150 make 450, in the report and in the model alike. This is the
// same bonus that the completing move carries in the relay, so the two have to stay equal.
TEST_F(Results, TheCompletionBonusIsAddedOnceToTheModelsScore) {
    completeSolitaire();
    raise(WorldEvent::WIN);
    EXPECT_EQ(lastSent("winGame")["score"], 450);
    EXPECT_EQ(model.playerScore.get(), 450);
}

// The opponent's score of 250 is replaced by -1 in the model as well as in the message. Both
// reports are open at once here and are answered one after the other, and neither answer may open
// a panel.
TEST_F(Results, ATournamentSendsMinusOneAndOpensNoPanel) {
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    raise(WorldEvent::WIN);
    EXPECT_EQ(lastSent("winGame")["opponentScore"], -1);
    EXPECT_EQ(model.opponentScore.get(), -1);
    raise(WorldEvent::LOSE);
    EXPECT_EQ(lastSent("loseGame")["opponentScore"], -1);
    transport.answer("winGame", json::object());
    EXPECT_TRUE(panelsAdded().empty());
    // The win's teardown ended the tournament; the loss's answer still belongs to it.
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    transport.answer("loseGame", json::object());
    EXPECT_TRUE(panelsAdded().empty());
}

// Both outcomes lead to the same evaluation event, which makes the count 1 and then 2. No report
// goes to the server from here, even when the player left through the exit.
TEST_F(Results, TheDecisionHandsATournamentGameToItsEvaluation) {
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    raise(WorldEvent::PLAYER_WIN);
    EXPECT_EQ(count(WorldEvent::EVALUATE_TOURNAMENT), 1u);
    raise(WorldEvent::OPPONENT_WIN, json{{"exit", true}});
    EXPECT_EQ(count(WorldEvent::EVALUATE_TOURNAMENT), 2u);
    EXPECT_EQ(count(WorldEvent::LOSE), 0u)
        << "the exit flag must not reach the server in a tournament";
    EXPECT_TRUE(transport.sent.empty());
}

// A tournament bot that ended its game while not ahead has, as the player
// sees it, left: the notice stays five seconds over the open game before
// the bracket. A bot that ended ahead, or a game screen already closed,
// goes straight to the evaluation.
TEST_F(Results, ATournamentBotThatGaveUpBehindIsShownAsLeftBeforeTheBracket) {
    struct Case {
        const char* name;
        bool botEnded;
        bool botAhead;
        bool gameOpen;
        bool notice;
    };
    const Case cases[] = {
        {"ended behind, game open", true, false, true, true},
        {"ended ahead, game open", true, true, true, false},
        {"ended behind, game closed", true, false, false, false},
        {"never ended", false, false, true, false},
    };
    // The statistics are one instance shared by the whole test program. They are reset before
    // every case and again at the end, so that no flags leak into other tests.
    auto& vars = services::stats::StatsVars::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all four cases, so the recorded events have to be cleared for
        // the counts to start at 0 again.
        raised.clear();
        removals.clear();
        vars.reset();
        vars.bot_click_endgame = c.botEnded;
        vars.bot_click_endgame_ahead = c.botAhead;
        screen.open = c.gameOpen;
        // A report flag still set from the case before would make the next PLAYER_WIN count as a
        // repeated win.
        model.victoryReported = false;
        model.tournament = std::make_shared<frame::vos::TournamentVO>();
        raise(WorldEvent::PLAYER_WIN);
        EXPECT_TRUE(vars.user_won);
        if (!c.notice) {
            EXPECT_TRUE(panelsAdded().empty());
            EXPECT_EQ(count(WorldEvent::EVALUATE_TOURNAMENT), 1u);
            continue;
        }
        ASSERT_EQ(panelsAdded(), (std::vector<std::string>{"OpponentLeftPanel"}));
        EXPECT_EQ(lastPanel()->value("design", ""), "opponentLeft");
        EXPECT_EQ((*lastPanel())["title"], (json{{"key", "opponent_left_title"}}));
        EXPECT_EQ((*lastPanel())["message"], (json{{"key", "opponent_left_body"}}));
        // The delay is checked on both sides: nothing at 4999 ms, the evaluation at 5000 ms.
        advanceMs(4999);
        EXPECT_EQ(count(WorldEvent::EVALUATE_TOURNAMENT), 0u)
            << "the bracket came under the notice";
        advanceMs(1);
        EXPECT_EQ(count(WorldEvent::EVALUATE_TOURNAMENT), 1u);
        ASSERT_FALSE(removals.empty());
        // The notice has to be on the list of panels removed with the game, or it would stay on
        // screen above the bracket.
        EXPECT_NE(std::find(removals.back().begin(), removals.back().end(), "OpponentLeftPanel"),
                  removals.back().end())
            << "the notice is not closed with the game";
    }
    vars.reset();
}

// Leaving is handled as a win of the opponent with an exit flag, and the flag reaches both the
// tracking record and the report. The loss panel waits for the server's answer, and the caller's
// continuation has run by then.
TEST_F(Results, LeavingThroughTheMenuReportsALossWithExit) {
    bool done = false;
    raise(WorldEvent::OPPONENT_WIN, json{{"exit", true}}, [&] { done = true; });
    EXPECT_TRUE(model.lose.get());
    EXPECT_EQ(*last(WorldEvent::TRACK_GAME_END)->record(),
              (json{{"victory", false}, {"exit", true}}));
    EXPECT_EQ(lastSent("loseGame"), (json{{"score", 300}, {"exit", true}, {"opponentScore", 250}}));
    transport.answer("loseGame", json{{"coins", 1}});
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"PvPLosePanel"}));
    EXPECT_EQ(played, (std::vector<std::string>{"LoseMatchSoundop2"}));
    EXPECT_TRUE(done) << "the loss's continuation did not run";
}

// The opponent's win is turned into a winGame report with exit set to false, so the server sees no
// loss for a bonus game. The one sound played shows that the local end still runs as a loss.
TEST_F(Results, ABonusGameAlwaysReportsAWinAndOpensTheBonusResult) {
    model.bonusGameInProgress = true;
    model.opponentName = std::string("none");
    raise(WorldEvent::OPPONENT_WIN);
    EXPECT_EQ(transport.count("loseGame"), 0u);
    ASSERT_EQ(transport.count("winGame"), 1u);
    EXPECT_EQ(lastSent("winGame")["exit"], false);
    transport.answer("winGame", json::object());
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"BonusResultPanel"}));
    EXPECT_EQ(played.size(), 1u) << "the lose sound plays for a bonus game ended early";
}

// After a failed report the game data is kept and the user data is not updated, in both
// directions. The panel count stays at 1 after the loss because that one comes from the failed
// win.
TEST_F(Results, FailedReportsShowTheAlertForAWinAndNothingForALoss) {
    raise(WorldEvent::WIN);
    transport.answer("winGame", "try later", "error");
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"AlertPanel"}));
    raise(WorldEvent::LOSE);
    transport.answer("loseGame", "try later", "error");
    EXPECT_EQ(panelsAdded().size(), 1u);
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 0u);
    EXPECT_EQ(count(WorldEvent::UPDATE_USER_DATA), 0u);
}

// The tutorial has no server side, so its end does locally what an answer would otherwise start:
// the borrowed opponent fields are cleared, the game data is torn down and the lobby panel opens.
TEST_F(Results, TheTutorialsEndSendsNothingAndReturnsToTheLobby) {
    model.tutorialGameInProgress = true;
    model.opponentPhoto = std::string("assets/img/tutor.png");
    model.opponentId = -1;
    raise(WorldEvent::PLAYER_WIN);
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_TRUE(room.sent.empty());
    EXPECT_FALSE(model.tutorialGameInProgress.get());
    EXPECT_EQ(model.opponentPhoto.get(), "");
    EXPECT_EQ(model.opponentId.get(), 0);
    EXPECT_EQ(count(WorldEvent::DESTROY_GAME_DATA), 1u);
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"SaloonsPanel"}));
}

TEST_F(Results, ALostTutorialClearsThePhotoAndSendsNothing) {
    model.tutorialGameInProgress = true;
    model.opponentPhoto = std::string("assets/img/tutor.png");
    model.opponentId = -1;
    raise(WorldEvent::OPPONENT_WIN);
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(model.opponentPhoto.get(), "");
    EXPECT_EQ(model.opponentId.get(), -1) << "only a won tutorial clears the opponent id";
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"SaloonsPanel"}));
}

}  // namespace
