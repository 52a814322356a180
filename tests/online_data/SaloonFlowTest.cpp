// The first-load chain and the saloon commands: saloon flags, joining, the
// lobby, the 4000 ms follow-up, and the small requests of the player record.
#include <gtest/gtest.h>

#include "DataFixture.h"

namespace {

using data_test::DataFixture;
using data_test::json;
using data_test::WorldEvent;
using online::data::LoadUserDataCommand;
using online::data::LobbyState;

// Builds a getUserDBInfo answer. The saloon list travels as a text that holds JSON, so {"s1",
// "s2"} becomes ["s1","s2"] inside a string. The country ZZ is deliberately unknown, which the
// delayed country check needs in order to have something to replace.
json recordWith(const std::vector<std::string>& saloons, int level = 7) {
    return {{"cash", 10},
            {"coins", 500},
            {"level", level},
            {"language", "en_ZZ"},
            {"saloons", json(saloons).dump()}};
}

// Each test raises an event, checks what the command put in transport.sent, and answers it by
// hand. Since an answer is handled inside the call, the events it raises, the model and the panels
// can be read on the next line. Delayed work waits until the test calls advance.
class SaloonFlowTest : public DataFixture {
protected:
    void SetUp() override {
        // The configuration must come first because the saloon commands work on the model's list.
        // The two clears then remove the traces of that load, so sent[0] is the first request of
        // the test itself.
        loadPackagedConfig();
        raised.clear();
        transport.sent.clear();
    }
    // Counts from zero, so saloon(0) is s1 and saloon(2) is s3. The index is not checked against
    // the list.
    frame::vos::SaloonPtr saloon(std::size_t index) { return model.saloons.get()[index]; }
};

TEST_F(SaloonFlowTest, SilentSaloonPassOpensListedSaloonsWithoutAlerts) {
    player().saloons = std::vector<std::string>{"s1", "s3"};
    bool called = false;
    // The payload false asks for a silent pass: the flags change and the callback runs, but no
    // alert is raised.
    raise(WorldEvent::UPDATE_SALOONS, false, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(saloon(0)->opened.get());
    EXPECT_FALSE(saloon(1)->opened.get());
    EXPECT_TRUE(saloon(2)->opened.get());
    EXPECT_TRUE(panels().empty());
    // An empty list gives the pass nothing to open, and it must not close what an earlier record
    // opened.
    player().saloons = std::vector<std::string>{};
    raise(WorldEvent::UPDATE_SALOONS, false);
    EXPECT_TRUE(saloon(0)->opened.get()) << "a saloon never closes again";
}

TEST_F(SaloonFlowTest, AnnouncedUnlockAlertsAndMovesTheCurrentSaloon) {
    player().saloons = std::vector<std::string>{"s1"};
    // Opens s1 silently beforehand, which leaves s2 as the one new saloon in the next pass.
    raise(WorldEvent::UPDATE_SALOONS, false);
    model.currentSaloon = saloon(0);
    player().saloons = std::vector<std::string>{"s1", "s2"};
    raise(WorldEvent::UPDATE_SALOONS, json{{"cash", 3}});  // a user record announces
    ASSERT_EQ(panels(), (std::vector<std::string>{"AlertPanel"}));
    const auto* alert = lastPanel("AlertPanel");
    EXPECT_EQ(alert->descriptor["title"], json({{"key", "saloon_unlocked_title"}}));
    EXPECT_EQ(alert->descriptor["message"], json({{"key", "saloon_unlocked_body"}}));
    EXPECT_EQ(alert->descriptor["design"], "alert_unlockCity");
    EXPECT_FALSE(alert->closeCallback) << "no close callback";
    // Plays the press of the alert's button, which shares the unlock. The shared number is 1
    // although the saloon is s2.
    alert->buttonCallback();
    EXPECT_EQ(share.shares, (std::vector<std::string>{"city 1"}));
    EXPECT_EQ(model.oldSaloon.get(), saloon(0));
    EXPECT_EQ(model.currentSaloon.get(), saloon(1));
    raised.clear();
    // Announcing is on and the list is the same as before, but s2 is already open and gives no
    // second alert.
    raise(WorldEvent::UPDATE_SALOONS, true);
    EXPECT_TRUE(panels().empty()) << "only newly opened saloons are announced";
}

TEST_F(SaloonFlowTest, FirstRecordRunsTheWholeChainAndJoinsTheHighestOpenSaloon) {
    bool loaded = false;
    // The load callback is tied to the record, not to the join: it has run by the time joinSaloon
    // is still waiting for its answer.
    raise(WorldEvent::GET_DB_INFO, json{{"userId", "10001"}}, [&] { loaded = true; });
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].first, "getUserDBInfo");
    EXPECT_EQ(transport.sent[0].second, json({{"userId", "10001"}}));

    // This one answer drives the whole chain: the record fills the player, the saloon pass opens
    // s1 to s3, and the join asks for the last of them, s3.
    transport.answer("getUserDBInfo", recordWith({"s1", "s2", "s3"}));
    EXPECT_EQ(types(),
              (std::vector<std::string>{WorldEvent::UPDATE_USER_DATA, WorldEvent::UPDATE_SALOONS,
                                        WorldEvent::JOIN_SALOON}));
    EXPECT_TRUE(loaded) << "the load callback runs while the join is on its way";
    EXPECT_TRUE(LoadUserDataCommand::initComplete());
    EXPECT_EQ(player().level.get(), 7);
    EXPECT_TRUE(panels().empty()) << "no level-up, no unlock alert on the first record";
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[1],
              (std::pair<std::string, json>{"joinSaloon", {{"saloonId", "s3"}}}));

    // Cleared so that the panel and music checks cover the join answer alone. The counts further
    // down also start from here.
    raised.clear();
    transport.answer("joinSaloon", "s3");
    EXPECT_TRUE(model.initializationComplete.get());
    EXPECT_EQ(model.currentSaloon.get(), saloon(2));
    EXPECT_EQ(panels(), (std::vector<std::string>{"BackgroundsPanel", "SaloonsPanel"}));
    EXPECT_TRUE(LobbyState::isComplete());
    EXPECT_EQ(count(WorldEvent::PLAY_MUSIC), 1u);

    // 4000 ms after the join answer: country check, leaderboard baseline, friends.
    advance(3999);
    EXPECT_EQ(count(WorldEvent::GET_USER_FRIENDS), 0u);
    EXPECT_EQ(player().language.get(), "en_ZZ");
    advance(1);
    EXPECT_EQ(player().language.get(), "en_US") << "an unknown country becomes US";
    EXPECT_EQ(stats.records, (std::vector<std::string>{"leaderboardInit"}));
    EXPECT_EQ(count(WorldEvent::GET_USER_FRIENDS), 1u);
    EXPECT_EQ(count(WorldEvent::GET_FACEBOOK_FRIENDS), 1u);
    EXPECT_EQ(count(WorldEvent::GET_ONLINE_FRIENDS), 1u);
    EXPECT_TRUE(frame::vos::ConfigVO::flagsDictionary().has_value());

    // A second join answer arms nothing more.
    raise(WorldEvent::JOIN_SALOON, saloon(1));
    transport.answer("joinSaloon", "s2");
    advance(10000);
    EXPECT_EQ(count(WorldEvent::GET_USER_FRIENDS), 1u);
}

TEST_F(SaloonFlowTest, KnownCountryIsKept) {
    raise(WorldEvent::GET_DB_INFO);
    // The language comes from the record and has a known country, so the check after 4000 ms has
    // no reason to rewrite it.
    transport.answer("getUserDBInfo", {{"language", "pt_BR"}, {"saloons", "[\"s1\"]"}});
    transport.answer("joinSaloon", "s1");
    advance(4000);
    EXPECT_EQ(player().language.get(), "pt_BR");
}

TEST_F(SaloonFlowTest, AfterReconnectionTheChainJoinsTheSaloonThatWasCurrent) {
    player().saloons = std::vector<std::string>{"s1", "s2", "s3"};
    raise(WorldEvent::UPDATE_SALOONS, false);
    // The current saloon is s2 while s3 is also open. The expected join of s2 therefore shows that
    // the current saloon wins over the highest open one.
    model.currentSaloon = saloon(1);
    // Plays the part of a lost connection: the lobby counts as not built although the model still
    // knows its saloon.
    LobbyState::setComplete(false);
    raise(WorldEvent::GET_DB_INFO);
    transport.answer("getUserDBInfo", recordWith({"s1", "s2", "s3"}));
    EXPECT_EQ(transport.sent.back(),
              (std::pair<std::string, json>{"joinSaloon", {{"saloonId", "s2"}}}));
    transport.answer("joinSaloon", "s2");
    EXPECT_EQ(panels(), (std::vector<std::string>{"BackgroundsPanel", "SaloonsPanel"}))
        << "a cleared lobby flag rebuilds the lobby";
}

TEST_F(SaloonFlowTest, LaterRecordsOnlyUpdateAndPassTheSaloonsSilently) {
    // Puts the command in the state after a first load, in which a record no longer leads to a
    // join.
    LoadUserDataCommand::setInitComplete(true);
    bool loaded = false;
    raise(WorldEvent::GET_DB_INFO, {}, [&] { loaded = true; });
    EXPECT_EQ(transport.sent[0].second, json::object()) << "no data sends an empty object";
    transport.answer("getUserDBInfo", recordWith({"s1", "s2"}));
    EXPECT_EQ(types(),
              (std::vector<std::string>{WorldEvent::UPDATE_USER_DATA, WorldEvent::UPDATE_SALOONS}));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(saloon(1)->opened.get());
    EXPECT_EQ(transport.count("joinSaloon"), 0u);

    raised.clear();
    // The presence of a tournament in the model is what drops the saloon pass. The record itself
    // is still applied.
    model.tournament = std::make_shared<frame::vos::TournamentVO>();
    raise(WorldEvent::GET_DB_INFO);
    transport.answer("getUserDBInfo", recordWith({"s1", "s2"}));
    EXPECT_EQ(types(), (std::vector<std::string>{WorldEvent::UPDATE_USER_DATA}))
        << "no saloon pass during a tournament";
}

TEST_F(SaloonFlowTest, FirstRunJoinOpensSettingsAndThenTheTutorial) {
    // On a first run the settings take the place of the saloon panel, and the tutorial hangs on
    // closing them. That is why the tutorial count is checked before and after the callback.
    model.launchParams.get()->firstRun = true;
    // The balance is set to a recognisable value because it has to turn up in the ticketAdd record
    // below.
    player().cash = 15;
    raise(WorldEvent::JOIN_SALOON, saloon(0));
    transport.answer("joinSaloon", "s1");
    EXPECT_EQ(panels(), (std::vector<std::string>{"BackgroundsPanel", "SettingsPanel"}));
    const auto* settings = lastPanel("SettingsPanel");
    ASSERT_TRUE(settings->closeCallback);
    EXPECT_EQ(count(WorldEvent::START_TUTORIAL_GAME), 0u);
    settings->closeCallback();
    EXPECT_EQ(count(WorldEvent::START_TUTORIAL_GAME), 1u);
    EXPECT_EQ(stats.records, (std::vector<std::string>{"ticketAdd 15 4"}));
}

TEST_F(SaloonFlowTest, JoinWhileTheLobbyIsCompleteOnlySwitchesAndWritesTheStore) {
    model.currentSaloon = saloon(0);
    // With the lobby already built, the answer changes the current saloon, plays the music and
    // runs the callback, but opens no panel.
    LobbyState::setComplete(true);
    // The marker exists just in memory at this point. Finding it through objects->load proves that
    // the join wrote the store out.
    storage.data()["marker"] = 1;
    bool called = false;
    raise(WorldEvent::JOIN_SALOON, saloon(2), [&] { called = true; });
    EXPECT_EQ(transport.sent.back().second, json({{"saloonId", "s3"}}));
    transport.answer("joinSaloon", "s3");
    EXPECT_EQ(model.currentSaloon.get(), saloon(2));
    EXPECT_TRUE(called);
    EXPECT_TRUE(panels().empty());
    EXPECT_EQ(count(WorldEvent::PLAY_MUSIC), 1u);
    EXPECT_EQ(objects->load("com.tarnwell.vm.mob.0001").value("marker", 0), 1)
        << "the local store must be written";
}

TEST_F(SaloonFlowTest, JoinAnswerNamingAnUnknownSaloonAlertsAndStops) {
    bool called = false;
    raise(WorldEvent::JOIN_SALOON, saloon(0), [&] { called = true; });
    // The answer is a success but names s9, which the model does not have. The command must then
    // leave the current saloon, the lobby flag and the music alone and skip the callback.
    transport.answer("joinSaloon", "s9");
    EXPECT_EQ(panels(), (std::vector<std::string>{"AlertPanel"}));
    EXPECT_EQ(lastPanel("AlertPanel")->descriptor["message"],
              json({{"key", "unable_to_join_saloon"}}));
    EXPECT_FALSE(called);
    EXPECT_FALSE(LobbyState::isComplete());
    EXPECT_EQ(count(WorldEvent::PLAY_MUSIC), 0u);
    EXPECT_FALSE(model.currentSaloon.get());
}

TEST_F(SaloonFlowTest, JoinErrorAnswerShowsTheServerText) {
    bool called = false;
    raise(WorldEvent::JOIN_SALOON, saloon(0), [&] { called = true; });
    // Unlike the unknown saloon above, which shows a text of the client's own by key, an error
    // answer shows the words the server sent.
    transport.answer("joinSaloon", "closed for repairs", "error");
    ASSERT_EQ(panels(), (std::vector<std::string>{"AlertPanel"}));
    EXPECT_EQ(lastErrorMessage(), "closed for repairs");
    EXPECT_FALSE(called);
}

TEST_F(SaloonFlowTest, JoinWithoutAnySaloonToNameSendsNothing) {
    // An empty list leaves nothing to fall back on when the payload is not a saloon. Neither a
    // number nor a text may then produce a joinSaloon request.
    model.saloons = std::vector<frame::vos::SaloonPtr>{};
    raise(WorldEvent::JOIN_SALOON, -1);
    raise(WorldEvent::JOIN_SALOON, std::string("s1"));
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(SaloonFlowTest, FinishUserLoadJoinsTheCurrentSaloonOrTheHighestOpen) {
    player().saloons = std::vector<std::string>{"s1", "s2"};
    raise(WorldEvent::UPDATE_SALOONS, false);
    // No saloon is current yet, so the highest open one, s2, is joined. Once s1 is current, the
    // second event asks for s1 although s2 is still open.
    raise(WorldEvent::FINISH_USER_LOAD);
    EXPECT_EQ(transport.sent.back().second, json({{"saloonId", "s2"}}));
    model.currentSaloon = saloon(0);
    raise(WorldEvent::FINISH_USER_LOAD);
    EXPECT_EQ(transport.sent.back().second, json({{"saloonId", "s1"}}));
}

TEST_F(SaloonFlowTest, ResetCooldownMarksStatsSendsDataAndAppliesTheRecord) {
    bool called = false;
    // The game type selects the statistics flag, and the whole payload is passed on to the server
    // unchanged.
    raise(WorldEvent::RESET_COOLDOWN, json{{"gameType", "tournament"}, {"quantity", 4}},
          [&] { called = true; });
    EXPECT_EQ(stats.records, (std::vector<std::string>{"flag tournament_ticket_paid"}));
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0],
              (std::pair<std::string, json>{"resetCooldown",
                                            {{"gameType", "tournament"}, {"quantity", 4}}}));
    EXPECT_EQ(player().cash.get(), 0) << "the client takes no tickets itself";
    // The new balance is taken from the record in the answer, so the client shows 7 because the
    // server says so.
    transport.answer("resetCooldown", {{"cash", 7}});
    EXPECT_EQ(player().cash.get(), 7);
    EXPECT_TRUE(called);

    called = false;
    raise(WorldEvent::RESET_COOLDOWN, json{{"gameType", "pvp"}, {"quantity", 0}},
          [&] { called = true; });
    // The flag is recorded when the request is made, before the answer is known, so a skip that is
    // then refused has been marked as well.
    EXPECT_EQ(stats.records.back(), "flag pvp_ticket_paid");
    transport.answer("resetCooldown", "Not enough tickets.", "error");
    EXPECT_FALSE(called) << "an error answer runs no callback";
    EXPECT_EQ(player().cash.get(), 7);
}

TEST_F(SaloonFlowTest, StoreUserDataRunsTheCallbackOnlyOnOk) {
    int calls = 0;
    raise(WorldEvent::STORE_USER_DATA, {}, [&] { ++calls; });
    EXPECT_EQ(transport.sent.back(),
              (std::pair<std::string, json>{"storeUserData", json::object()}));
    // The error must also end the first command's wait. If it kept listening, the good answer
    // below would run both callbacks and give 2 calls instead of 1.
    transport.answer("storeUserData", "nope", "error");
    EXPECT_EQ(calls, 0) << "a shop waiting for storeUserData never starts its purchase";
    raise(WorldEvent::STORE_USER_DATA, {}, [&] { ++calls; });
    transport.answer("storeUserData", nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(SaloonFlowTest, PersistDataAndLevelUpSendEmptyRequestsAndIgnoreTheirAnswers) {
    raise(WorldEvent::PERSIST_DATA);
    raise(WorldEvent::LEVEL_UP);
    EXPECT_EQ(transport.sent, (std::vector<std::pair<std::string, json>>{
                                  {"persistData", json::object()}, {"levelUp", json::object()}}));
    transport.answer("persistData", nullptr);
    transport.answer("levelUp", {{"cash", 99}});
    EXPECT_EQ(player().cash.get(), 0) << "the push handler applies levelUp, not the command";
    // Although the answers are ignored, both commands have to hear them in order to stop
    // listening.
    EXPECT_FALSE(transport.events.hasEventListener(data_test::FakeTransport::DATA));
}

}  // namespace
