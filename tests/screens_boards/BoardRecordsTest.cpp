// Board rows from the service are outside input: checked, bounded, plain.
#include <gtest/gtest.h>

#include "screens/shop/boards/BoardRecords.h"
#include "screens/shop/boards/UserItem.h"

namespace {

using nlohmann::json;
using screens::shop::boards::BoardRecords;
using screens::shop::boards::UserItem;

TEST(BoardRecords, MalformedRecordsAreLeftOut) {
    // Six entries go in and two come out. An unusable id costs the whole record: a path, an empty
    // text, none at all, or an entry that is no object. The number 1002 is taken as an id, and the
    // other bad fields only fall back to an empty text, 0 or the limit.
    const json records = json::parse(R"([
        {"userId": "1001", "userName": "Ann_x", "wins": 3, "coins": 70, "country": "FR"},
        {"userId": "../etc", "userName": "path", "wins": 1},
        {"userId": "", "userName": "empty"},
        {"userName": "no id"},
        "not a record",
        {"userId": 1002, "userName": 7, "wins": "12", "coins": 1e300, "country": "usa"}
    ])");
    auto users = BoardRecords::usersOf(records, "https://graph.example");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]->username.get(), "Ann_x");
    EXPECT_EQ(users[0]->flag(), "fr");
    // The id becomes part of the picture's address, which is why one like "../etc" must not get
    // through.
    EXPECT_EQ(users[0]->photo.get(), "https://graph.example/1001/picture");
    EXPECT_EQ(users[1]->userId.get(), "1002");
    EXPECT_EQ(users[1]->username.get(), "") << "a name that is no text shows nothing";
    EXPECT_EQ(users[1]->wins.get(), 0) << "a number as text counts as 0";
    EXPECT_EQ(users[1]->coins.get(), 2'000'000'000) << "clamped";
    EXPECT_EQ(users[1]->flag(), "") << "a country of three letters is dropped";
}

TEST(BoardRecords, NamesAreBoundedAndPlain) {
    // The literal is split because a hex escape takes every hex digit after it: "\x01c" would be
    // the single character 0x1C instead of 0x01 followed by c.
    EXPECT_EQ(BoardRecords::cleanName("a\nb\x01"
                                      "c"),
              "abc");
    EXPECT_EQ(BoardRecords::cleanName(std::string(500, 'x')).size(), BoardRecords::MAX_NAME_BYTES);
    // Cut on a character boundary: 32 two-byte characters fill 64 bytes exactly.
    std::string accents;
    for (int i = 0; i < 40; ++i) {
        accents += "\xC3\xA9";
    }
    EXPECT_EQ(BoardRecords::cleanName(accents).size(), 64u);
    EXPECT_EQ(BoardRecords::cleanName("ok\xC3"), "ok") << "a broken sequence ends the name";
    // The part from the underscore on is dropped; a name without one is shown whole.
    EXPECT_EQ(UserItem::shownName("Bob_123"), "Bob");
    EXPECT_EQ(UserItem::shownName("Bob"), "Bob");
}

TEST(BoardRecords, PicturesComeOnlyFromHttpsOrLoopback) {
    struct Case {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"https://graph.example/1/picture", true},
        {"http://127.0.0.1:8090/sandbox/social/1/picture", true},
        {"http://localhost/x", true},
        {"http://graph.example/1/picture", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardRecords::isSafePictureUrl(c.url), c.safe) << c.url;
    }
    // The user is still returned; only the picture is left empty.
    auto user = BoardRecords::userOf(json{{"userId", "5"}}, "http://evil.example");
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)->photo.get(), "") << "no picture from a plain-http graph address";
}

TEST(BoardRecords, ValuesShowRoundedUpWithGroupsOfThree) {
    EXPECT_EQ(UserItem::shownValue(1234567), "1,234,567");
    // Rounding up comes before grouping: 999.2 becomes 1000 and only then gets its comma. NaN has
    // no digits to group and shows as 0.
    EXPECT_EQ(UserItem::shownValue(999.2), "1,000");
    EXPECT_EQ(UserItem::shownValue(12), "12");
    EXPECT_EQ(UserItem::shownValue(std::numeric_limits<double>::quiet_NaN()), "0");
}

}  // namespace
