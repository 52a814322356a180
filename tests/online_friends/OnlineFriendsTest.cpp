// The friends online now: the "getOnlineFriends" answer and the pushed
// presence notices, which replace the list only when it changes.
#include "FriendsFixture.h"

namespace friends_test {
namespace {

json onlineRecord(const std::string& id) {
    return {{"userId", id},    {"userName", "N" + id}, {"photo", ""},
            {"flag", "en_US"}, {"score", 5},           {"wins", 2}};
}

class OnlineFriendsTest : public FriendsFixture {
protected:
    // The counter is cleared after binding, so that a call made by bind itself would not count as
    // a change.
    OnlineFriendsTest() {
        watch = model.onlineFriends.bind([this](const std::vector<json>&) { ++changes; });
        changes = 0;
    }
    // The code carries the direction: "ok" is a login and "error" is a logout. The data is
    // normally the friend's record as JSON text, not as an object.
    void notice(const std::string& code, const json& data) {
        raise(WorldEvent::FRIEND_LOGIN_LOGOUT,
              json{{"command", "notifyFriends"}, {"code", code}, {"data", data}});
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& record : model.onlineFriends.get()) {
            out.push_back(record.value("userId", "?"));
        }
        return out;
    }
    platform::bind::Subscription watch;
    int changes = 0;
};

TEST_F(OnlineFriendsTest, AnswerIsStoredAsSentLeavingOutRecordsWithoutAnId) {
    raise(WorldEvent::GET_ONLINE_FRIENDS);
    json extra = onlineRecord("7");
    // A key the client has no use for shows that the record is stored whole and not rebuilt from
    // known fields.
    extra["custom"] = true;
    transport.answer("getOnlineFriends",
                     json::array({extra, json{{"userName", "no id"}}, onlineRecord("8")}).dump());
    ASSERT_EQ(model.onlineFriends.get().size(), 2u);
    EXPECT_EQ(model.onlineFriends.get()[0], extra) << "records are kept as the server sent them";
    EXPECT_EQ(ids(), (std::vector<std::string>{"7", "8"}));
}

TEST_F(OnlineFriendsTest, LoginAppendsOnceAndLogoutRemovesTheFirstMatch) {
    model.onlineFriends = std::vector<json>{onlineRecord("1"), onlineRecord("2")};
    // Setting the list directly also runs the binding, so the count restarts before the notices
    // under test.
    changes = 0;

    notice("ok", onlineRecord("3").dump());
    EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(changes, 1);

    // The same login again finds id 3 already listed. The list is not assigned anew, and bound
    // views are not told of a change.
    notice("ok", onlineRecord("3").dump());
    EXPECT_EQ(changes, 1) << "a login of a listed friend must not replace the list";

    // Id 1 is listed twice on purpose: one logout turns 1, 2, 1 into 2, 1, which tells removing
    // the first match from removing both.
    model.onlineFriends =
        std::vector<json>{onlineRecord("1"), onlineRecord("2"), onlineRecord("1")};
    changes = 0;
    notice("error", onlineRecord("1").dump());
    EXPECT_EQ(ids(), (std::vector<std::string>{"2", "1"})) << "only the first match goes";
    notice("error", onlineRecord("99").dump());
    EXPECT_EQ(changes, 1) << "a logout of an unlisted friend changes nothing";
    // Two logins and two logouts make four, including the two notices that left the list alone.
    EXPECT_EQ(count(WorldEvent::UPDATE_FRIENDS_STATUS), 4u) << "every notice announces a status";
}

TEST_F(OnlineFriendsTest, NoticeBeforeTheAnswerIsReplacedByTheAnswer) {
    raise(WorldEvent::GET_ONLINE_FRIENDS);
    // A notice needs no loaded list: it adds 5 to the empty one. The answer is not merged with it
    // but takes its place, so 5 is gone afterwards.
    notice("ok", onlineRecord("5").dump());
    EXPECT_EQ(ids(), (std::vector<std::string>{"5"}));
    transport.answer("getOnlineFriends", json::array({onlineRecord("6")}).dump());
    EXPECT_EQ(ids(), (std::vector<std::string>{"6"}));
}

TEST_F(OnlineFriendsTest, MalformedNoticesAreDropped) {
    model.onlineFriends = std::vector<json>{onlineRecord("1")};
    changes = 0;
    // In turn: text that is no JSON, a list in place of a record, a record without an id, an id
    // with a space in it, and no text at all. None of them may even announce a status.
    for (const json& data : {json("{not json"), json("[1,2]"), json(json{{"userName", "x"}}.dump()),
                             json(json{{"userId", "a b"}}.dump()), json(nullptr)}) {
        notice("error", data);
    }
    // Here the event's payload itself has the wrong type, a std::string where the command expects
    // json.
    raise(WorldEvent::FRIEND_LOGIN_LOGOUT, std::string("not a message"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ids(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(count(WorldEvent::UPDATE_FRIENDS_STATUS), 0u);
}

}  // namespace
}  // namespace friends_test
