// UpdateUsersDataCommand: a user record applied to the player, with the
// level-up, the surpassed friend and what bad values leave.
#include <gtest/gtest.h>

#include <cmath>

#include "DataFixture.h"
#include "frame/context/Settings.h"
#include "online/data/DataSounds.h"

namespace {

using data_test::DataFixture;
using data_test::json;
using data_test::WorldEvent;

// A record with the value shapes the command has to cope with: a number as text, lists and objects
// as JSON text, an object where a list belongs, fractions, and a server time too large for 32
// bits. The level is a parameter because it decides whether a level-up follows.
json fullRecord(int level) {
    return {{"cash", 12},
            {"userName", "Ada"},
            {"coins", "1500"},
            {"friendCounts", 3},
            {"gifts", "[1,2]"},
            {"items", "{\"not\":\"a list\"}"},
            {"language", "fr_FR"},
            {"score", 77.9},
            {"sex", "f"},
            {"cooldown", "{\"pvp_s1\": 1766700000123, \"bonus_s1\": 5}"},
            {"friends", "201,202"},
            {"wins", 9},
            {"saloons", "[\"s1\",\"s2\"]"},
            {"xp", 480.5},
            {"xpMultiplier", "2"},
            {"level", level}};
}

// UPDATE_USER_DATA is raised directly, so no request or answer comes before the record is applied.
// The effects are read from the player, from the deltas in the model, and from the panels and
// sounds raised. The first record of a test sets the baseline, and the ones after it are measured
// against that.
class UserRecordTest : public DataFixture {
protected:
    void update(json record, platform::mvc::Callback callback = {}) {
        raise(WorldEvent::UPDATE_USER_DATA, std::move(record), std::move(callback));
    }
    // Brings the player to a level and then discards what that raised, including a level-up panel
    // if the step happened to be one level.
    void atLevel(int level) {
        update({{"level", level}});
        raised.clear();
    }
};

TEST_F(UserRecordTest, FirstRecordAppliesEveryFieldWithFullDeltasAndNoLevelUp) {
    bool called = false;
    update(fullRecord(7), [&] { called = true; });
    EXPECT_TRUE(called) << "the event's callback must run";
    EXPECT_EQ(player().cash.get(), 12);
    // The balance before the first record is 0, so the delta equals the full amount.
    EXPECT_EQ(model.cashDelta.get(), 12);
    EXPECT_EQ(player().coins.get(), 1500) << "a numeric text is a number";
    EXPECT_EQ(model.coinsDelta.get(), 1500);
    EXPECT_EQ(player().username.get(), "Ada");
    EXPECT_EQ(player().friendCounts.get(), 3);
    EXPECT_EQ(player().gifts.get(), json::array({1, 2}));
    EXPECT_EQ(player().items.get(), json::array()) << "a value that is no list leaves it empty";
    EXPECT_EQ(player().language.get(), "fr_FR");
    EXPECT_EQ(player().score.get(), 77) << "integer fields truncate";
    EXPECT_EQ(player().sex.get(), "f");
    ASSERT_TRUE(player().cooldown.get().has_value());
    EXPECT_EQ(player().cooldown.get()->at("pvp_s1"), 1766700000123) << "server times are 64-bit";
    EXPECT_EQ(player().friends.get(), "201,202");
    EXPECT_EQ(player().wins.get(), 9);
    EXPECT_EQ(player().saloons.get(), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(player().xp.get(), 480.5);
    // The experience keeps its fraction, 480.5, while its delta is a whole number and loses the
    // half.
    EXPECT_EQ(model.xpDelta(), 480);
    EXPECT_EQ(player().xpMultiplier.get(), 2);
    EXPECT_EQ(player().level.get(), 7);
    EXPECT_TRUE(panels().empty()) << "the first record of a login is never a level-up";
    // Well past the one second that a level-up waits before it sends its request, so a wrongly
    // started timer would show.
    advance(5000);
    EXPECT_EQ(transport.count("levelUp"), 0u);
}

TEST_F(UserRecordTest, LanguageIsTakenOnlyWhileThePlayerHasNone) {
    // A language already present blocks the one from the record. It is then emptied so that the
    // second record gets as far as the locale check.
    player().language = "de_DE";
    update({{"language", "fr_FR"}});
    EXPECT_EQ(player().language.get(), "de_DE");
    player().language = "";
    update({{"language", "../../etc/passwd"}});
    EXPECT_EQ(player().language.get(), "") << "a language that is no locale is refused";
}

TEST_F(UserRecordTest, PhotoIsTheGraphPictureOfTheUserIdWhenConfigured) {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
    // The real settings file supplies the keys that fromJson needs. With exceptions turned off,
    // unreadable JSON gives a discarded value, which the next line catches.
    json values = json::parse(file, nullptr, false);
    ASSERT_TRUE(values.is_object()) << "config/settings.json is unreadable";
    values["graphApiBase"] = "https://graph.example.test/";
    auto settings =
        frame::context::Settings::fromJson(values, frame::context::Settings::noEnvironment());
    ASSERT_TRUE(settings.has_value());
    injector.map<frame::context::Settings>(&*settings);
    // The record needs no photo key: the address is made from the configured base, the player's id
    // 10001 and the picture suffix.
    update({{"cash", 1}});
    EXPECT_EQ(player().photo.get(), "https://graph.example.test/10001/picture");
    // The injector holds a pointer to the local settings object, which is gone at the end of this
    // test, so the mapping has to be removed first.
    injector.unmap<frame::context::Settings>();
}

TEST_F(UserRecordTest, IgnoreDeltaLeavesBalancesAndExperienceDeltaButTakesTheRest) {
    update(fullRecord(7));
    // The first record left 12 and 1500 here. Zeroing them makes any later write to a delta
    // visible.
    model.cashDelta = 0;
    model.coinsDelta = 0;
    update({{"ignoreDelta", true},
            {"cash", 99},
            {"coins", 9999},
            {"xp", 600},
            {"level", 7},
            {"saloons", "[\"s1\",\"s2\",\"s3\"]"}});
    EXPECT_EQ(player().cash.get(), 12);
    EXPECT_EQ(player().coins.get(), 1500);
    EXPECT_EQ(model.cashDelta.get(), 0);
    // Going from 480.5 to 600 would normally give a new delta, but the old 480 must remain while
    // the experience itself moves on.
    EXPECT_EQ(model.xpDelta(), 480) << "the experience delta stays";
    EXPECT_EQ(player().xp.get(), 600);
    EXPECT_EQ(player().saloons.get().size(), 3u);
}

TEST_F(UserRecordTest, TournamentRecordChangesBalancesOnly) {
    update(fullRecord(7));
    // This flag limits a record to the balances. Cash goes from 12 to 20 and gives a delta of 8,
    // while the experience, the level and the saloons are skipped.
    model.ignoreXPUpdates = true;
    bool called = false;
    // Level 8 is one above the current 7 and would be a level-up in normal play, so the empty
    // panel list below is a real check.
    update({{"cash", 20}, {"xp", 900}, {"level", 8}, {"saloons", "[\"s1\",\"s2\",\"s3\"]"}},
           [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(player().cash.get(), 20);
    EXPECT_EQ(model.cashDelta.get(), 8);
    EXPECT_EQ(player().xp.get(), 480.5);
    EXPECT_EQ(player().level.get(), 7);
    EXPECT_EQ(player().saloons.get().size(), 2u);
    EXPECT_TRUE(panels().empty());
}

TEST_F(UserRecordTest, LevelUpByOneShowsRateRequestSoundAndPanelThenSendsLevelUp) {
    model.levelUpCoinsAward = 200;
    model.levelUpCashAward = 3;
    // This first record sets the baseline of 13. The next one is a step of exactly one level, and
    // since 14 ends in 4 it also asks for a rating.
    update({{"level", 13}, {"cash", 5}, {"coins", 100}});
    raised.clear();
    update({{"level", 14}});
    EXPECT_EQ(panels(), (std::vector<std::string>{"RateRequestPanel", "LevelUpPanel"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{online::data::DataSounds::LEVEL_UP}));
    const auto* panel = lastPanel("LevelUpPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->descriptor["title"], json({{"key", "level_up_title"}}));
    EXPECT_EQ(panel->descriptor["message"],
              json({{"key", "level_up_body"}, {"params", {{"level", "14"}}}}));
    EXPECT_EQ(panel->descriptor["buttons"], json::array({"share"}));
    EXPECT_EQ(player().level.get(), 14);

    advance(999);
    EXPECT_EQ(transport.count("levelUp"), 0u) << "levelUp waits a second";
    advance(1);
    ASSERT_EQ(transport.count("levelUp"), 1u);
    EXPECT_EQ(transport.sent.back().second, json::object());

    // The button shares, then grants the award; a later close grants nothing more.
    panel->buttonCallback();
    panel->closeCallback();
    EXPECT_EQ(share.shares, (std::vector<std::string>{"level 14"}));
    EXPECT_EQ(player().coins.get(), 300);
    EXPECT_EQ(player().cash.get(), 8);
    const auto played = sounds();
    // Skips the level-up sound, which was played when the panel appeared, and leaves the two award
    // sounds in order.
    EXPECT_EQ(std::vector<std::string>(played.begin() + 1, played.end()),
              (std::vector<std::string>{online::data::DataSounds::BUY_COINS,
                                        online::data::DataSounds::BUY_TICKETS}));
}

TEST_F(UserRecordTest, RateRequestOnlyForLevelsEndingInFourOrNineWhenNotRated) {
    struct Case {
        int from;
        bool rated;
        bool expected;
    };
    // The cases reach levels 4, 9, 5 and 14. The first two end in 4 or 9, 5 does not, and 14 would
    // qualify but the player has already rated.
    for (const Case c : {Case{3, false, true}, Case{8, false, true}, Case{4, false, false},
                         Case{13, true, false}}) {
        SCOPED_TRACE(std::to_string(c.from + 1) + (c.rated ? " rated" : ""));
        storage.setIsRate(c.rated);
        atLevel(c.from);
        update({{"level", c.from + 1}});
        const auto shown = panels();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "RateRequestPanel"), c.expected ? 1 : 0);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "LevelUpPanel"), 1);
    }
}

// Only a step of exactly one counts as a level-up. From 13 to 15 the level is taken over without
// panel, sound or request.
TEST_F(UserRecordTest, JumpOfTwoLevelsShowsNothing) {
    atLevel(13);
    update({{"level", 15}});
    EXPECT_TRUE(panels().empty());
    EXPECT_TRUE(sounds().empty());
    advance(2000);
    EXPECT_EQ(transport.count("levelUp"), 0u);
    EXPECT_EQ(player().level.get(), 15);
}

TEST_F(UserRecordTest, TwoFriendsPassedInOneRecordBothJoinTheListOnlyTheLaterShown) {
    auto makeFriend = [](const std::string& id, double wins) {
        auto user = std::make_shared<frame::vos::UserVO>();
        user->userId = id;
        user->wins = wins;
        return user;
    };
    // With 10 wins the player passes a (3) and b (4) but not c (50). The NaN of d makes every
    // ordering comparison false, so d never counts as passed.
    model.playingFriends = {makeFriend("a", 3), makeFriend("b", 4), makeFriend("c", 50),
                            makeFriend("d", NAN)};
    // An empty list means that the friends are loaded and none is passed yet. That differs from no
    // list at all, which turns the test off.
    model.ratingFriendsList = std::vector<std::string>{};
    update({{"wins", 10}});
    EXPECT_EQ(model.ratingFriendsList.get(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(panels(), (std::vector<std::string>{"SurpassFriendPanel"}));
    const auto* panel = lastPanel("SurpassFriendPanel");
    EXPECT_EQ(std::any_cast<frame::vos::UserPtr>(panel->argument)->userId.get(), "b");

    raised.clear();
    update({{"wins", 11}});
    EXPECT_TRUE(panels().empty()) << "a friend already passed is not shown again";

    // An open game screen holds back the popup but not the bookkeeping, so e is on the list and
    // would not be announced later.
    screen.open = true;
    model.playingFriends = {makeFriend("e", 1)};
    update({{"wins", 12}});
    EXPECT_TRUE(panels().empty()) << "no popup during a game";
    EXPECT_EQ(model.ratingFriendsList.get()->back(), "e") << "but the friend joins the list";
}

TEST_F(UserRecordTest, NoFriendTestBeforeTheFriendsAreLoaded) {
    auto user = std::make_shared<frame::vos::UserVO>();
    user->wins = 0;
    model.playingFriends = {user};
    // The friend has 0 wins and would be passed, but without a list the comparison is skipped, and
    // the command does not create the list itself.
    update({{"wins", 10}});
    EXPECT_FALSE(model.ratingFriendsList.get().has_value());
    EXPECT_TRUE(panels().empty());
}

TEST_F(UserRecordTest, BadValuesAreIgnoredAndMissingKeysLeaveFields) {
    update(fullRecord(7));
    // Bad input ends in two ways. Cash, cooldowns, name and level keep their old values, whereas
    // the gifts, given as 17, fall back from [1,2] to an empty list. Of the saloon list just s1 is
    // kept, because 3 is no text and the last entry is no valid id.
    update({{"cash", "lots"},
            {"cooldown", "{broken"},
            {"saloons", "[\"s1\", 3, \"s9; rm\"]"},
            {"gifts", 17},
            {"userName", std::string(5000, 'x')},
            {"level", json::object()}});
    EXPECT_EQ(player().cash.get(), 12);
    EXPECT_EQ(player().cooldown.get()->size(), 2u) << "invalid JSON leaves the cooldowns";
    EXPECT_EQ(player().saloons.get(), (std::vector<std::string>{"s1"})) << "bad ids are dropped";
    EXPECT_EQ(player().gifts.get(), json::array());
    EXPECT_EQ(player().username.get(), "Ada");
    EXPECT_EQ(player().level.get(), 7);
    // An exception to the rule for missing keys: the earlier value was "201,202", and a record
    // without friends clears it.
    EXPECT_EQ(player().friends.get(), "") << "missing friends give the empty text";

    bool called = false;
    // A text, a list, null and, below, a plain int that is not even json are dropped whole, so
    // their callback does not run either.
    for (json notARecord : {json("text"), json::array({1}), json()}) {
        update(notARecord, [&] { called = true; });
    }
    raise(WorldEvent::UPDATE_USER_DATA, 42, [&] { called = true; });
    EXPECT_FALSE(called) << "a record that is no object is dropped";
}

TEST_F(UserRecordTest, HugeBalancesDoNotOverflowTheDeltas) {
    update({{"cash", 2147483647}});
    // The true difference is -2147483648 - 2147483647 = -4294967295, which does not fit 32 bits.
    // The delta has to stop at the lowest value instead of wrapping round to 1.
    update({{"cash", -2147483648.0}});
    EXPECT_EQ(model.cashDelta.get(), std::numeric_limits<std::int32_t>::min());
    // A number far outside the range is held at the highest value, 2147483647, rather than being
    // ignored like a text.
    update({{"coins", 1e300}});
    EXPECT_EQ(player().coins.get(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
