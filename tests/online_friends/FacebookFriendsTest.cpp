// The friends to invite: "/getFBData" for a connected player, filtered by the
// player's playing friends, with failures handled as the web API's rules say.
#include "FriendsFixture.h"

namespace friends_test {
namespace {

// Each test raises GET_FACEBOOK_FRIENDS, answers the fake HTTP client by request id and checks the
// model on the next line, because the reply is handled inside the answering call.
class FacebookFriendsTest : public FriendsFixture {
protected:
    void load() {
        raise(WorldEvent::GET_FACEBOOK_FRIENDS, {}, [this] { ++callbacks; });
    }
    // The parameter is plain json and not an array, so that a test can also send a wrong type such
    // as the string "many".
    static std::string reply(json invites) {
        return json{{"userQuery", {{"inviteFriends", std::move(invites)}}}}.dump();
    }
    // An unset list and an empty one both come back as no ids here. Tests that must tell them
    // apart check has_value() on the model.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& user :
             model.facebookFriends.get().value_or(std::vector<frame::vos::UserPtr>{})) {
            out.push_back(user->userId.get());
        }
        return out;
    }
    int callbacks = 0;
};

TEST_F(FacebookFriendsTest, WithoutASocialConnectionNothingIsLoaded) {
    access.connected = false;
    load();
    EXPECT_TRUE(http.sent().empty());
    EXPECT_FALSE(model.facebookFriends.get().has_value()) << "a guest's invite list stays unset";
    EXPECT_EQ(callbacks, 0);
}

TEST_F(FacebookFriendsTest, PostsUserIdAndTokenWithoutHash) {
    load();
    ASSERT_NE(http.last(), nullptr);
    const auto& request = http.last()->request;
    EXPECT_EQ(request.method, platform::http::Method::Post);
    EXPECT_EQ(request.url, "https://api.example.test/getFBData");
    // The whole form is compared, so an additional field such as a hash would fail the test.
    EXPECT_EQ(request.form,
              (platform::http::FormFields{{"userId", "10001"}, {"token", "tok-secret"}}));
}

TEST_F(FacebookFriendsTest, ReplyBuildsInviteUsersLeavingOutPlayingFriendsByTextSearch) {
    // No playing friend has the id 1234, but the text "91234" contains it, and so the first record
    // below is left out.
    player->friends = std::string("91234,555");
    load();
    // The second uid lies above 2^53. Read as a double it would turn into 20000000000000000, so it
    // must stay an integer up to the string. The last record has no uid and is dropped.
    json invites = json::array({
        {{"uid", 1234}, {"first_name", "Contained"}, {"pic_square", "https://p.test/1.png"}},
        {{"uid", 20000000000000002LL},
         {"first_name", "Big"},
         {"pic_square", "\"https://p.test/2.png\""}},
        {{"uid", "abc"}, {"first_name", "Text"}, {"pic_square", "file:///etc/passwd"}},
        {{"first_name", "No id"}},
    });
    ASSERT_TRUE(http.replyOk(http.last()->id, reply(invites)));

    EXPECT_EQ(ids(), (std::vector<std::string>{"20000000000000002", "abc"}))
        << "an id found anywhere in the friends text is left out";
    const auto& users = *model.facebookFriends.get();
    // The kept users stay in the order of the reply, so index 0 is its second record.
    EXPECT_EQ(users[0]->username.get(), "Big");
    EXPECT_EQ(users[0]->photo.get(), "https://p.test/2.png") << "quote characters are removed";
    EXPECT_TRUE(users[0]->isFBFriend.get());
    EXPECT_EQ(users[1]->photo.get(), "") << "a picture that is no web address is dropped";
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(count(WorldEvent::FRIEND_LIST_UPDATED), 1u);
}

TEST_F(FacebookFriendsTest, FailuresAndOddReplies) {
    struct Case {
        const char* name;
        std::function<void(platform::http::FakeHttpClient&, platform::http::RequestId)> answer;
        std::optional<std::size_t> listSize;  // nullopt: the list stays unset
        int callbacks;
    };
    // Network failures and readable JSON both end in a list and one callback, even with status 401
    // or without the expected keys. Only a body that can't be parsed leaves the list unset and the
    // callback unrun.
    const std::vector<Case> cases = {
        {"network failure gives an empty list",
         [](auto& http, auto id) { http.fail(id, platform::http::HttpError::Network); }, 0, 1},
        {"time-out gives an empty list",
         [](auto& http, auto id) { http.fail(id, platform::http::HttpError::Timeout); }, 0, 1},
        {"a reply that is no JSON changes nothing",
         [](auto& http, auto id) { http.replyOk(id, "<html>"); }, std::nullopt, 0},
        {"an error status with a JSON body is read as a reply",
         [](auto& http, auto id) { http.replyOk(id, "{\"error\":\"x\"}", 401); }, 0, 1},
        {"inviteFriends that is no list gives an empty list",
         [](auto& http, auto id) { http.replyOk(id, reply("many")); }, 0, 1},
    };
    for (const Case& c : cases) {
        // The cases share one model, so without this reset the unparsable reply would find the
        // empty list left by the time-out before it.
        model.facebookFriends = std::nullopt;
        callbacks = 0;
        load();
        c.answer(http, http.last()->id);
        if (c.listSize) {
            ASSERT_TRUE(model.facebookFriends.get().has_value()) << c.name;
            EXPECT_EQ(model.facebookFriends.get()->size(), *c.listSize) << c.name;
        } else {
            EXPECT_FALSE(model.facebookFriends.get().has_value()) << c.name;
        }
        EXPECT_EQ(callbacks, c.callbacks) << c.name;
    }
}

TEST_F(FacebookFriendsTest, ANewerLoadClosesTheEarlierRequest) {
    int firstCallbacks = 0;
    raise(WorldEvent::GET_FACEBOOK_FRIENDS, {}, [&] { ++firstCallbacks; });
    // The id is copied now because last() means the newer request after the second load.
    const auto firstId = http.last()->id;
    load();
    EXPECT_EQ(http.pendingCount(), 1u) << "the earlier request must be closed";
    // A closed request takes no answer: replyOk returns false, and uid 1 never reaches the list.
    EXPECT_FALSE(http.replyOk(firstId, reply(json::array({{{"uid", 1}}}))));
    ASSERT_TRUE(http.replyOk(http.last()->id, reply(json::array({{{"uid", 2}}}))));
    EXPECT_EQ(ids(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(firstCallbacks, 0);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace friends_test
