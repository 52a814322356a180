// The challenged friend's side: the automatic refusal, the request panel,
// the decision, and the challenger's cancel.
#include "ChallengeFixture.h"

#include "frame/sound/Sounds.h"

namespace challenge_test {
namespace {

using frame::sound::Sounds;

class ChallengedFlowTest : public ChallengeFixture {
protected:
    // With a game still running every registration would be refused at once, and no request panel
    // could open.
    ChallengedFlowTest() { model.gameFinished = true; }
};

TEST_F(ChallengedFlowTest, ChallengeFromAPlayingFriendInTheLobbyOpensTheRequest) {
    // The flag is the initiator field of the registration: false makes this device the challenged
    // one, true the challenger.
    registerChallenge(false);
    ASSERT_EQ(panelNames(), (std::vector<std::string>{"ChallengeRequestPanel"}));
    EXPECT_EQ(panels[0].descriptor["params"]["name"], "Bea");
    EXPECT_EQ(panels[0].descriptor["stake"], 300);
    // The decision belongs to the player, so nothing goes to the server while the request panel is
    // open.
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(ChallengedFlowTest, RefusedAtOnceWhenPlayingOrFromAStranger) {
    struct Case {
        const char* name;
        bool gameFinished;
        const char* challenger;
    };
    // Each case breaks one condition and keeps the other: 20002 is a playing friend but a game is
    // running, while 77777 arrives when no game is running but is not a playing friend.
    for (const Case& c :
         {Case{"a game is running", false, "20002"}, Case{"not a playing friend", true, "77777"}}) {
        transport.sent.clear();
        panels.clear();
        model.gameFinished = c.gameFinished;
        registerChallenge(false, c.challenger);
        EXPECT_TRUE(panels.empty()) << c.name << ": the friend must not see the challenge";
        ASSERT_EQ(transport.sent.size(), 1u) << c.name;
        EXPECT_EQ(transport.sent[0],
                  (std::pair<std::string, json>{"challengeDecision", {{"accept", false}}}))
            << c.name;
        // The refusing device gets the reply to its decision and then the refusal itself. Because
        // the challenge was never shown, neither may open an alert, unlike on the challenger's
        // device.
        transport.answer("challengeDecision", "ok");
        transport.answer("refusedChallenge", "refused");
        EXPECT_TRUE(panels.empty()) << c.name << ": the refusing side sees no alert";
    }
}

// The decision comes in once as a plain true and once as a json value, and both have to leave as a
// json boolean under accept.
TEST_F(ChallengedFlowTest, DecisionIsSentAsABoolean) {
    raise(WorldEvent::CHALLENGE_SEND_DECISION, true);
    raise(WorldEvent::CHALLENGE_SEND_DECISION, json(false));
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[0].second, (json{{"accept", true}}));
    EXPECT_EQ(transport.sent[1].second, (json{{"accept", false}}));
}

TEST_F(ChallengedFlowTest, ChallengersCancelShowsTheAlertAndClosesTheRequest) {
    registerChallenge(false);
    transport.answer("cancelledChallenge", "cancelled");
    EXPECT_EQ(panelNames(), (std::vector<std::string>{"ChallengeRequestPanel", "AlertPanel"}));
    EXPECT_EQ(panels[1].descriptor["message"]["key"], "challenge_cancelled_body");
    // The alert alone would leave a request on screen that can no longer be accepted, so the panel
    // has to be removed as well.
    EXPECT_EQ(removals.back(), (std::vector<std::string>{"ChallengeRequestPanel"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{Sounds::CHALLENGE_DENIED}));
}

// The payload is a string that holds json. The entries are, in order, broken json, an initiator
// that is text, a saloon the configuration lacks, an opponent id with a character that does not
// belong in one, and null in place of the string.
TEST_F(ChallengedFlowTest, UnreadableRegistrationsAreDropped) {
    for (const json& data :
         {json("{oops"),
          json(json{{"initiator", "yes"}, {"saloon", "s1"}, {"opponentId", "20002"}}.dump()),
          json(json{{"initiator", false}, {"saloon", "s9"}, {"opponentId", "20002"}}.dump()),
          json(json{{"initiator", false}, {"saloon", "s1"}, {"opponentId", "a;b"}}.dump()),
          json(nullptr)}) {
        raise(WorldEvent::CHALLENGE_REGISTERED, data);
    }
    EXPECT_TRUE(panels.empty());
    EXPECT_TRUE(transport.sent.empty());
    // A registration that was accepted on the challenged side would answer this cancel with an
    // alert, so silence shows that no listener was left behind.
    transport.answer("cancelledChallenge", "cancelled");
    EXPECT_TRUE(panels.empty()) << "a dropped registration must not listen";
}

// The older registration is the challenged side's, which would show an alert on a cancel; the
// newer one is the challenger's, which stays silent. If the first were still listening, a third
// panel would appear.
TEST_F(ChallengedFlowTest, ANewerRegistrationEndsTheOlderWait) {
    registerChallenge(false);
    registerChallenge(true);
    transport.answer("cancelledChallenge", "cancelled");
    EXPECT_EQ(panelNames(),
              (std::vector<std::string>{"ChallengeRequestPanel", "WaitingForChallengePanel"}))
        << "only the newer, challenger-side wait hears the cancel, and it shows nothing";
}

}  // namespace
}  // namespace challenge_test
