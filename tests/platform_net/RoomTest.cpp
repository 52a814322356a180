/*
 * Checks how a Room is read from and written to two forms, a comma-separated list of eight values
 * and a JSON object. Both readers return an empty optional for bad input instead of a partly
 * filled room, so the tests look first at whether there is a value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/net/Room.h"

namespace {

using platform::net::Room;

TEST(Room, EightValuesRoundTripInFieldOrder) {
    std::optional<Room> room = Room::fromValues("5,Game 5,2,1,true,false,true,false");
    ASSERT_TRUE(room.has_value());
    EXPECT_EQ(room->id, 5);
    EXPECT_EQ(room->name, "Game 5");
    EXPECT_EQ(room->maxUsers, 2);
    EXPECT_EQ(room->userCount, 1);
    EXPECT_TRUE(room->isGame);
    EXPECT_FALSE(room->isPrivate);
    EXPECT_TRUE(room->isTemp);
    EXPECT_FALSE(room->isLimbo);
    EXPECT_EQ(room->toValues(), "5,Game 5,2,1,true,false,true,false");
    EXPECT_EQ(Room::fromJson(room->toJson()), room);
}

TEST(Room, BadValuesAreRefused) {
    // The flags 1 and 0 in the row with the long id are valid, as the next test shows, so that row
    // is refused for its id alone.
    const std::vector<std::string> bad{
        "",
        "5,Game,2,1,true,false,true",          // seven values
        "5,Game,2,1,true,false,true,false,x",  // nine
        "-1,Game,2,1,true,false,true,false",   // negative id
        "x,Game,2,1,true,false,true,false",    // id not a number
        "5 ,Game,2,1,true,false,true,false",   // trailing blank
        "99999999999999999999,G,2,1,1,0,1,0",  // id beyond 64 bits
        "5,Game,2,1,yes,false,true,false",     // not a flag
        "5,Game,-2,1,true,false,true,false",   // negative capacity
    };
    for (const std::string& values : bad) {
        EXPECT_FALSE(Room::fromValues(values).has_value()) << values;
    }
}

TEST(Room, LargestIdIsAcceptedAsAValueNotASize) {
    // This is 2^63 - 1, the top of the signed 64-bit range; a larger id would not fit the field.
    std::optional<Room> room = Room::fromValues("9223372036854775807,Big,2,0,1,0,0,0");
    ASSERT_TRUE(room.has_value());
    EXPECT_EQ(room->id, std::numeric_limits<std::int64_t>::max());
}

TEST(Room, JsonWithWrongTypesIsRefused) {
    // In the fourth row the first four fields are good, and the text in isGame is enough to refuse
    // the whole room.
    const std::vector<nlohmann::json> bad{
        {{"id", "1"}, {"name", "Lobby"}, {"maxUsers", 1}, {"userCount", 0}},
        {{"id", 1}, {"name", 3}, {"maxUsers", 1}, {"userCount", 0}},
        {{"id", 1}, {"name", "Lobby"}, {"maxUsers", 1.5}, {"userCount", 0}},
        {{"id", 1}, {"name", "Lobby"}, {"maxUsers", 1}, {"userCount", 0}, {"isGame", "yes"}},
        nlohmann::json::array(),
    };
    for (const auto& object : bad) {
        EXPECT_FALSE(Room::fromJson(object).has_value()) << object.dump();
    }
}

}  // namespace
