// The challenger's side: the saloon question, the confirmation with its coin
// test, the registration, the wait and its endings.
#include "ChallengeFixture.h"

#include "frame/sound/Sounds.h"
#include "online/challenge/ChallengeOffer.h"

namespace challenge_test {
namespace {

using frame::sound::Sounds;

class ChallengerFlowTest : public ChallengeFixture {
protected:
    // Plays the first exchange in one go: the challenge is raised, and the server's answer to
    // getChallengeSaloon follows. The answer is either a saloon id such as "s3" or a status word
    // such as "busy"; a code of "error" makes it a failed request.
    void askFor(const json& answer, const std::string& code = "ok") {
        raise(WorldEvent::INITIATE_CHALLENGE_GAME, buddy);
        transport.answer("getChallengeSaloon", answer, code);
    }
    // The confirmation panel's "yes".
    void confirm() {
        // A failed ASSERT leaves this helper and not the calling test, which then runs on to its
        // own checks.
        ASSERT_NE(lastPanel(), nullptr);
        ASSERT_EQ(lastPanel()->panel(), "ChallengeSaloonPanel");
        ASSERT_TRUE(lastPanel()->request.buttonCallback) << "the confirmation has no accept";
        lastPanel()->request.buttonCallback();
    }
};

// A status word in place of a saloon id ends the flow with an alert. The friend's full name,
// Bea_Smith, is used here, whereas the confirmation panel shortens it to Bea.
TEST_F(ChallengerFlowTest, BusyOrOfflineFriendEndsTheChallengeWithItsAlert) {
    struct Case {
        const char* answer;
        const char* title;
        const char* body;
    };
    for (const Case& c : {Case{"busy", "player_busy_title", "player_busy_body"},
                          Case{"offline", "player_offline_title", "player_offline_body"}}) {
        panels.clear();
        askFor(c.answer);
        ASSERT_EQ(panelNames(), (std::vector<std::string>{"AlertPanel"})) << c.answer;
        const json& alert = panels[0].descriptor;
        EXPECT_EQ(alert["title"]["key"], c.title);
        EXPECT_EQ(alert["message"]["key"], c.body);
        EXPECT_EQ(alert["message"]["params"]["name"], "Bea_Smith");
        EXPECT_EQ(alert["title"]["params"]["name"], "Bea_Smith") << "the title names the friend";
        EXPECT_EQ(alert["design"], "alert_challengeDenied");
        EXPECT_EQ(alert["buttons"], json::array({"ok"}));
    }
    // The list of sent requests is not cleared between the two cases, so this entry is the
    // question from the first one.
    EXPECT_EQ(transport.sent[0],
              (std::pair<std::string, json>{"getChallengeSaloon", {{"friendId", "20002"}}}));
    EXPECT_EQ(count(WorldEvent::SETUP_CHALLENGE_GAME), 0u);
}

TEST_F(ChallengerFlowTest, SaloonAnswerOpensTheConfirmationWithShortNameAndStake) {
    askFor("s3");
    ASSERT_EQ(panelNames(), (std::vector<std::string>{"ChallengeSaloonPanel"}));
    const json& descriptor = panels[0].descriptor;
    EXPECT_EQ(descriptor["title"]["key"], "challenge_saloon_title");
    EXPECT_EQ(descriptor["message"]["key"], "challenge_saloon_body");
    EXPECT_EQ(descriptor["message"]["params"]["name"], "Bea") << "the name ends at the first _";
    EXPECT_EQ(descriptor["buttons"], json::array({"yes", "no"}));
    EXPECT_EQ(descriptor["stake"], 300);
    // The pointer form of any_cast gives null when the argument holds another type, so a wrong
    // payload fails the next check instead of throwing.
    const auto* offer =
        std::any_cast<online::challenge::ChallengeOffer>(&panels[0].request.argument);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->user, buddy);
    // The offer holds the configured saloon object itself, found from the id "s3", and not just
    // the id.
    EXPECT_EQ(offer->saloon, saloons[2]);
}

// The two failures differ: an unknown id opens nothing at all, while an error answer opens the
// general error alert. The panel list is not cleared in between, so its single entry also confirms
// the silence of the first case.
TEST_F(ChallengerFlowTest, UnknownSaloonOrErrorOpensNoConfirmation) {
    askFor("s9");
    EXPECT_TRUE(panels.empty()) << "a saloon id the configuration lacks is dropped";
    askFor("boom", "error");
    EXPECT_EQ(panelNames(), (std::vector<std::string>{"AlertPanel"}));
    EXPECT_EQ(panels[0].descriptor["title"]["key"], "err_title");
}

// The boundary of the coin test: 300 coins against a stake of 300 pass, and the next test shows
// that 299 do not.
TEST_F(ChallengerFlowTest, ABalanceEqualToTheStakeMayChallenge) {
    model.player.get()->coins = 300;
    askFor("s3");
    confirm();
    EXPECT_EQ(count(WorldEvent::SETUP_CHALLENGE_GAME), 1u);
    ASSERT_EQ(transport.sent.back().first, "initiateChallenge");
    // The registration names the friend alone; the saloon is not part of the request.
    EXPECT_EQ(transport.sent.back().second, (json{{"friendId", "20002"}}));
}

// The chain is confirmation, alert, coin shop, and then the same coin test again. The shop gets
// the retry as its button callback, so a purchase leads back to the challenge without a new
// question to the server.
TEST_F(ChallengerFlowTest, ShortOfCoinsTheShopRetriesTheCoinTest) {
    model.player.get()->coins = 299;
    askFor("s3");
    confirm();
    EXPECT_EQ(count(WorldEvent::SETUP_CHALLENGE_GAME), 0u);
    ASSERT_EQ(lastPanel()->panel(), "AlertPanel");
    EXPECT_EQ(lastPanel()->descriptor["title"]["key"], "no_coins_title");
    EXPECT_EQ(lastPanel()->descriptor["design"], "alert_outOfCoins");
    EXPECT_EQ(lastPanel()->descriptor["buttons"], json::array({"buy_now"}));

    lastPanel()->request.buttonCallback();
    ASSERT_EQ(lastPanel()->panel(), "PurchaseCoinsPanel");
    // Copied out because it is called twice, and lastPanel() may name another panel after the
    // first call.
    auto purchased = lastPanel()->request.buttonCallback;
    ASSERT_TRUE(purchased) << "the coin shop needs the retry as its success";
    // The first call is made with the balance still at 299, which shows that the retry tests the
    // coins again and does not take a purchase for granted.
    purchased();
    EXPECT_EQ(count(WorldEvent::SETUP_CHALLENGE_GAME), 0u) << "still short: no challenge";
    model.player.get()->coins = 5000;
    purchased();
    EXPECT_EQ(count(WorldEvent::SETUP_CHALLENGE_GAME), 1u);
}

// The answer "registered" opens nothing, because the waiting panel belongs to the push that
// follows. Opening it on the answer too would show it twice.
TEST_F(ChallengerFlowTest, RegistrationBusyOrOfflineAlertsElseWaitsForThePush) {
    raise(WorldEvent::SETUP_CHALLENGE_GAME, buddy);
    transport.answer("initiateChallenge", "registered");
    EXPECT_TRUE(panels.empty());
    raise(WorldEvent::SETUP_CHALLENGE_GAME, buddy);
    transport.answer("initiateChallenge", "busy");
    ASSERT_EQ(panelNames(), (std::vector<std::string>{"AlertPanel"}));
    EXPECT_EQ(panels[0].descriptor["title"]["key"], "player_busy_title");
}

// The refusal has to do three things together: tell the player, take the waiting panel away, and
// stop listening for the start of the game.
TEST_F(ChallengerFlowTest, RefusalShowsTheAlertClosesTheWaitAndEndsTheListening) {
    registerChallenge(true);
    ASSERT_EQ(panelNames(), (std::vector<std::string>{"WaitingForChallengePanel"}));
    const auto* offer =
        std::any_cast<online::challenge::ChallengeOffer>(&panels[0].request.argument);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->user, buddy);
    EXPECT_EQ(offer->saloon, saloons[2]);

    transport.answer("refusedChallenge", "refused");
    EXPECT_EQ(panelNames(), (std::vector<std::string>{"WaitingForChallengePanel", "AlertPanel"}));
    EXPECT_EQ(panels[1].descriptor["title"]["key"], "challenge_cancelled_title");
    EXPECT_EQ(panels[1].descriptor["design"], "alert_challengeDenied");
    EXPECT_EQ(removals.back(), (std::vector<std::string>{"WaitingForChallengePanel"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{Sounds::CHALLENGE_DENIED}));

    // A complete record is sent on purpose, so the room id can stay at -1 for one reason, that the
    // registration no longer listens.
    transport.answer("startGame", record());
    EXPECT_EQ(model.roomId.get(), -1) << "a startGame after the refusal must start nothing";
}

// The challenger gets two messages after cancelling, the reply to the request and the cancelled
// push. The same push brings an alert on the challenged side, so the silence here depends on the
// initiator flag.
TEST_F(ChallengerFlowTest, OwnCancelEndsQuietly) {
    registerChallenge(true);
    raise(WorldEvent::CHALLENGE_CANCEL);
    EXPECT_EQ(transport.sent.back(),
              (std::pair<std::string, json>{"cancelChallenge", json::object()}));
    transport.answer("cancelChallenge", "ok");
    transport.answer("cancelledChallenge", "cancelled");
    EXPECT_EQ(panelNames(), (std::vector<std::string>{"WaitingForChallengePanel"}))
        << "the side that cancelled sees no alert";
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace challenge_test
