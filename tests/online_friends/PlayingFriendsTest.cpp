// The friends who play: the "getUserFriends" answer becomes playingFriends,
// the first load makes the rating list, and bad answers change nothing.
#include "FriendsFixture.h"

namespace friends_test {
namespace {

// The id is passed as json so that tests can send numbers, fractions and null as well as text. The
// inner braces of "saloons" become a JSON list, because their elements are not key and value
// pairs.
json friendRecord(json userId, double wins, const std::string& name = "Ann_Lee") {
    return {{"locale", "fr_FR"},      {"userId", std::move(userId)},
            {"sore", 1234},           {"userName", name},
            {"wins", wins},           {"coins", 900},
            {"saloons", {"s1", "s2"}}};
}

class PlayingFriendsTest : public FriendsFixture {
protected:
    // Raises the event and answers it in one step. The callback is counted only when the command
    // accepts the answer, so callbacks tells good loads from refused ones.
    void load(const json& data, const std::string& code = "ok") {
        raise(WorldEvent::GET_USER_FRIENDS, {}, [this] { ++callbacks; });
        transport.answer("getUserFriends", data, code);
    }
    int callbacks = 0;
};

TEST_F(PlayingFriendsTest, AnswerRecordsBecomeUsersWithTheirPictures) {
    // The first id is above 2^53 and would become 10000000000000000 if it passed through a double.
    // The second shows that text ids with a dot are accepted.
    json list = json::array({friendRecord(10000000000000001LL, 3), friendRecord("abc.7", 12)});
    load(list.dump());

    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].first, "getUserFriends");
    EXPECT_EQ(transport.sent[0].second, json::object());
    const auto& friends = model.playingFriends.get();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->userId.get(), "10000000000000001") << "a 64-bit id must stay exact";
    EXPECT_EQ(friends[0]->photo.get(), "https://graph.example.test/10000000000000001/picture");
    EXPECT_EQ(friends[0]->language.get(), "fr_FR");
    EXPECT_EQ(friends[0]->score.get(), 1234) << "the score comes from the key \"sore\"";
    EXPECT_EQ(friends[0]->username.get(), "Ann_Lee");
    EXPECT_EQ(friends[0]->wins.get(), 3.0);
    EXPECT_EQ(friends[0]->coins.get(), 900);
    EXPECT_EQ(friends[0]->saloons.get(), (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(friends[1]->userId.get(), "abc.7");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(count(WorldEvent::FRIEND_LIST_UPDATED), 1u);
}

TEST_F(PlayingFriendsTest, FirstLoadRatesFriendsWithAtMostThePlayersWinsOnlyOnce) {
    // The player has 10 wins. Friends 1 and 2 qualify with 9 and 10, and friend 3 does not with
    // 11. The second record of friend 2 qualifies with 4 wins, but its id is already listed.
    json list = json::array(
        {friendRecord("1", 9), friendRecord("2", 10), friendRecord("3", 11), friendRecord("2", 4)});
    load(list.dump());
    ASSERT_TRUE(model.ratingFriendsList.get().has_value());
    EXPECT_EQ(*model.ratingFriendsList.get(), (std::vector<std::string>{"1", "2"}))
        << "equal wins are rated, more wins are not, and each id is listed once";

    // With 50 wins friend 3 would now qualify, so an unchanged list proves that the rating isn't
    // made again.
    player->wins = 50.0;
    load(json::array({friendRecord("3", 11)}).dump());
    EXPECT_EQ(*model.ratingFriendsList.get(), (std::vector<std::string>{"1", "2"}))
        << "a later load must leave the rating list to the surpassed-friend flow";
    EXPECT_EQ(model.playingFriends.get().size(), 1u) << "every load replaces the list";
}

TEST_F(PlayingFriendsTest, ErrorAnswerAlertsAndKeepsTheList) {
    load(json::array({friendRecord("1", 1)}).dump());
    // This is a copy of the list. The comparison is between the user pointers, so a list rebuilt
    // from equal records would not pass as unchanged.
    const auto before = model.playingFriends.get();
    load("db down", "error");
    EXPECT_EQ(model.playingFriends.get(), before);
    EXPECT_EQ(callbacks, 1) << "the failed load must not run its callback";
    EXPECT_EQ(count(frame::core::events::UIEvent::ADD_PANEL), 1u)
        << "the common error alert is shown";
}

TEST_F(PlayingFriendsTest, UnreadableAnswersChangeNothing) {
    load(json::array({friendRecord("1", 1)}).dump());
    const auto before = model.playingFriends.get();
    // In turn: broken text, an object, a number, and two mebibytes of spaces. None of them holds a
    // list of records.
    for (const json& data : {json("not json ["), json("{\"a\":1}"), json(42),
                             json(std::string(2 * 1024 * 1024, ' '))}) {
        load(data);
        // The answer is cut to 40 characters, or a failure on the last one would print two million
        // spaces.
        EXPECT_EQ(model.playingFriends.get(), before) << "answer " << data.dump().substr(0, 40);
    }
    // The one callback comes from the good load at the start.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(PlayingFriendsTest, RecordsWithoutAUsableIdAreLeftOut) {
    // Four of the six records fall out: an id with path characters, a fraction, a null id and an
    // element that is no record. One bad record doesn't spoil the good ones around it.
    json list =
        json::array({friendRecord("ok1", 1), friendRecord("../etc", 1), friendRecord(1.5, 1),
                     friendRecord(nullptr, 1), json("text"), friendRecord("ok2", 1)});
    // The list is sent as JSON itself and not as text, so the command has to accept both forms.
    load(list);
    ASSERT_EQ(model.playingFriends.get().size(), 2u);
    EXPECT_EQ(model.playingFriends.get()[1]->userId.get(), "ok2");
}

}  // namespace
}  // namespace friends_test
